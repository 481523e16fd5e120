/*
 * Names the encodings, tells which characters each can hold, and carries text between the locale's
 * character set and code page 932. Arguments come in through argument_to_sjis and results go out
 * through sjis_to_locale; both ask locale_codeset, which keeps its first answer, so that first
 * call must come before the environment's locale is changed. encoding_holds builds on cp932_has,
 * which asks iconv about a code once and remembers the answer.
 */
#include "encoding.h"

#include <iconv.h>
#include <langinfo.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "command.h"

namespace tool {

namespace {

struct alias {
    std::string_view name;  // upper case, without '-' and '_'
    encoding is;
};

// Looked up with the result of normalized(), so an entry holding a lower-case letter, '-' or '_'
// would never match.
constexpr alias aliases[] = {
    {"SJIS", encoding::shift_jis},     {"SHIFTJIS", encoding::shift_jis}, {"CP932", encoding::shift_jis},
    {"MS932", encoding::shift_jis},    {"WINDOWS31J", encoding::shift_jis}, {"EUCJP", encoding::euc_jp},
    {"EUC", encoding::euc_jp},         {"ISO2022JP", encoding::iso_2022_jp}, {"JIS", encoding::iso_2022_jp},
    {"UTF8", encoding::utf_8},
};

std::string normalized(std::string_view name)
{
    std::string out;
    for (char c : name)
        if (c != '-' && c != '_')
            out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return out;
}

// An iconv descriptor that lives as long as the tool.
class converter {
public:
    converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~converter()
    {
        if (ok())
            iconv_close(cd_);
    }
    converter(const converter &) = delete;
    converter &operator=(const converter &) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of in, or returns false.
    bool convert(std::string_view in, std::string &out)
    {
        // Goes back to the initial shift state, since a converter may be used again after a failed
        // conversion, as the static one in cp932_has is.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.assign(in.size() * 4 + 16, '\0');
        char *from = const_cast<char *>(in.data());
        std::size_t left = in.size();
        char *to = out.data();
        std::size_t room = out.size();
        if (iconv(cd_, &from, &left, &to, &room) == static_cast<std::size_t>(-1) ||
            iconv(cd_, nullptr, nullptr, &to, &room) == static_cast<std::size_t>(-1))
            return false;
        out.resize(out.size() - room);
        return true;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::optional<encoding> parse_encoding(std::string_view name)
{
    const std::string key = normalized(name);
    for (const alias &a : aliases)
        if (a.name == key)
            return a.is;
    return std::nullopt;
}

std::string_view encoding_name(encoding e)
{
    switch (e) {
    case encoding::shift_jis: return "Shift-JIS";
    case encoding::euc_jp: return "EUC-JP";
    case encoding::iso_2022_jp: return "ISO-2022-JP";
    case encoding::utf_8: return "UTF-8";
    }
    return "?";
}

bool is_sjis_lead(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool cp932_has(sjis_code code)
{
    // 0 not asked yet, 1 held, 2 not held.
    static std::array<std::uint8_t, 0x10000> known{};
    static converter to_utf8("UTF-8", "CP932");
    if (code > 0xFFFF)
        return false;
    if (known[code] == 0) {
        char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        // 0x41 is passed as the one byte 41, 0x8140 as the bytes 81 40.
        const std::string_view character = code > 0xFF ? std::string_view(bytes, 2) : std::string_view(bytes + 1, 1);
        std::string ignored;
        known[code] = to_utf8.ok() && to_utf8.convert(character, ignored) ? 1 : 2;
    }
    return known[code] == 1;
}

bool encoding_holds(encoding e, sjis_code code)
{
    if (!cp932_has(code))
        return false;
    if (e == encoding::shift_jis || e == encoding::utf_8)
        return true;
    if (code < 0x80 || (code >= 0xA1 && code <= 0xDF))
        return true;
    // Lead 0xEF reaches row byte 0x7E in sjis_to_jis, the last there is; 0xF0 would give 0x7F.
    return code > 0xFF && (code >> 8) <= 0xEF;
}

// Each lead covers two rows, and the second byte tells which. For 0x889F, lead 0x88 gives 0x2F;
// 0x9F is in the upper half, so it becomes cell 0x21 and moves the row on to 0x30, hence 0x3021.
// The code must have two bytes, with a lead 0x81..0x9F or 0xE0..0xEF.
unsigned sjis_to_jis(sjis_code code)
{
    unsigned lead = code >> 8;
    unsigned trail = code & 0xFF;
    lead -= lead <= 0x9F ? 0x71 : 0xB1;
    lead = lead * 2 + 1;
    if (trail >= 0x9F) {
        trail -= 0x7E;
        ++lead;
    } else {
        // Second bytes skip 0x7F, so those from 0x80 up move one further: 0x7E gives 0x5F and 0x80
        // gives 0x60.
        trail -= trail >= 0x80 ? 0x20 : 0x1F;
    }
    return lead << 8 | trail;
}

std::string hex_bytes(std::string_view bytes)
{
    std::string out;
    for (unsigned char b : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%02X", b);
        if (!out.empty())
            out += ' ';
        out += two;
    }
    return out;
}

namespace {

// The codeset part of the locale the environment names ("en_US.UTF-8@x"
// gives "UTF-8"), for a locale that is not installed here.
std::string codeset_in_locale_name()
{
    // The first variable that is set and not empty decides, even when it names no codeset; the
    // later ones are then not consulted.
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        const std::string_view name = value;
        const std::size_t dot = name.find('.');
        if (dot == name.npos)
            return {};
        // Without an '@' the count is far too large, and substr stops at the end of the name.
        return std::string(name.substr(dot + 1, name.find('@', dot) - dot - 1));
    }
    return {};
}

std::string find_locale_codeset()
{
    const std::string codeset = nl_langinfo(CODESET);
    // The name glibc gives for plain ASCII in the C locale, which also stays in force when the
    // named locale is not installed.
    if (codeset != "ANSI_X3.4-1968" && !codeset.empty())
        return codeset;
    // A UTF-8 terminal often names a locale that was never generated (a
    // fresh system has C.UTF-8 only); its text is UTF-8 all the same.
    const std::string named = codeset_in_locale_name();
    // A name iconv cannot read is dropped, for an empty result makes argument_to_sjis and
    // sjis_to_locale pass text through unchanged instead of throwing.
    if (named.empty() || !converter("CP932", named.c_str()).ok())
        return {};
    return named;
}

}  // namespace

std::string locale_codeset()
{
    // Read once, before the tool sets the library's locale in the
    // environment.
    static const std::string codeset = find_locale_codeset();
    return codeset;
}

std::string argument_to_sjis(const std::string &text, std::string_view what)
{
    const std::string from = locale_codeset();
    if (from.empty() || parse_encoding(from) == encoding::shift_jis)
        return text;
    converter to_sjis("CP932", from.c_str());
    std::string out;
    if (!to_sjis.ok() || !to_sjis.convert(text, out))
        throw usage_error{std::string(what) + " cannot be converted from " + from + " to Shift-JIS"};
    return out;
}

}  // namespace tool

namespace tool {

std::string sjis_to_locale(const std::string &text)
{
    const std::string to = locale_codeset();
    if (to.empty() || parse_encoding(to) == encoding::shift_jis)
        return text;
    converter from_sjis(to.c_str(), "CP932");
    std::string out;
    // The message gives the bytes in hexadecimal, since the text itself has just failed to convert
    // for this locale.
    if (!from_sjis.ok() || !from_sjis.convert(text, out))
        throw tool_error{"the result " + hex_bytes(text) + " cannot be written in " + to};
    return out;
}

}  // namespace tool
