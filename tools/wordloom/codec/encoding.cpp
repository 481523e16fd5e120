/*
 * Reads an encoding's name by folding its spelling and scanning a small table for an exact match,
 * and gives each encoding one fixed display name.
 */
#include "encoding.h"

#include <string>

namespace codec {

namespace {

struct alias {
    std::string_view name;  // upper case, without '-' and '_'
    encoding is;
};

constexpr alias aliases[] = {
    {"SJIS", encoding::shift_jis},  {"SHIFTJIS", encoding::shift_jis},   {"CP932", encoding::shift_jis},
    {"MS932", encoding::shift_jis}, {"WINDOWS31J", encoding::shift_jis}, {"EUCJP", encoding::euc_jp},
    {"EUC", encoding::euc_jp},      {"CP51932", encoding::euc_jp},       {"ISO2022JP", encoding::iso_2022_jp},
    {"JIS", encoding::iso_2022_jp}, {"UTF8", encoding::utf_8},
};

// Only a to z are folded, whatever the locale: "Shift_JIS" gives "SHIFTJIS". A space stays, so
// "shift jis" matches no alias.
std::string normalized(std::string_view name)
{
    std::string out;
    for (char c : name)
        if (c != '-' && c != '_')
            out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return out;
}

}  // namespace

std::optional<encoding> parse_encoding(std::string_view name)
{
    const std::string key = normalized(name);
    for (const alias &a : aliases)
        if (a.name == key)
            return a.is;
    // An empty name, or one of dashes alone, gives an empty key and ends here too.
    return std::nullopt;
}

std::string_view encoding_name(encoding e)
{
    switch (e) {
    case encoding::shift_jis:
        return "Shift-JIS";
    case encoding::euc_jp:
        return "EUC-JP";
    case encoding::iso_2022_jp:
        return "ISO-2022-JP";
    case encoding::utf_8:
        return "UTF-8";
    }
    // Reached only by a value outside the four enumerators.
    return "?";
}

}  // namespace codec
