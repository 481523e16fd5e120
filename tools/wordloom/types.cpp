// types: the lead/trail status and character type of every byte offset.
#include <cstdio>
#include <string_view>

#include "command.h"
#include "lines.h"

namespace tool {

namespace {

std::string_view type_name(int type)
{
    constexpr std::string_view names[] = {
        "ASCII letter or digit", "punctuation",          "half-width katakana",        "katakana",
        "hiragana",              "kanji",                "full-width letter or digit", "other double-byte symbol",
        "(unused)",              "other single byte",    "other double-byte code",     "empty string",
    };
    return type >= 0 && type < static_cast<int>(std::size(names)) ? names[type] : "(unknown)";
}

struct position_exports {
    decltype(&::is_nth_kanji) first_byte;
    decltype(&::is_nth_kanji2) second_byte;
    decltype(&::kpl_nthctype) type;
};

// One table row: offset `at` of the line, asked as offset `relative` of the
// string s.
void row(const position_exports &ask, std::size_t at, const char *s, int relative)
{
    const int first = ask.first_byte(relative, s);
    const int second = ask.second_byte(relative, s);
    const int type = ask.type(relative, s);
    const std::string_view name = type_name(type);
    std::printf("%8zu  %02X    %d             %d              %-6s  %2d %.*s\n", at,
                static_cast<unsigned char>(s[relative]), first, second,
                first == 0 ? "lead" : second == 0 ? "trail" : "single", type, static_cast<int>(name.size()),
                name.data());
}

int run_types(session &s, const arguments &args)
{
    library &lib = s.lib();
    const position_exports ask{WORDLOOM_EXPORT(lib, is_nth_kanji), WORDLOOM_EXPORT(lib, is_nth_kanji2),
                               WORDLOOM_EXPORT(lib, kpl_nthctype)};
    const bool name_inputs = args.operands().size() > 1;
    return for_each_line(args.operands(), [&](line &l) {
        const std::size_t length = library_length(l);
        if (name_inputs)
            std::printf("%s: ", l.from.name.c_str());
        std::printf("line %llu\n  offset  byte  is_nth_kanji  is_nth_kanji2  status  type\n",
                    static_cast<unsigned long long>(l.number));
        if (length == 0) {
            row(ask, 0, l.text, 0);
            return;
        }
        // Each answer walks its string from the first byte, so asking about
        // every offset of the whole line would take time growing with the
        // square of its length.  The walk passes through the first byte of
        // every character, so asking from there gives the same answers.
        std::size_t at = 0;
        while (at < length) {
            const char *character = l.text + at;
            const bool pair = ask.first_byte(0, character) == 0 && character[1] != '\0';
            row(ask, at, character, 0);
            if (pair)
                row(ask, at + 1, character, 1);
            at += pair ? 2 : 1;
        }
    });
}

}  // namespace

extern const command types_command{
    "types",
    "types [FILE...]",
    "show the lead/trail status and character type of every byte",
    R"help(Writes, for each line, a table with one row per byte offset: the byte in
hex, the answers of is_nth_kanji and is_nth_kanji2 (0 means yes: the byte
begins, or is the second byte of, a double-byte character), the status
they give (lead, trail or single), and the type code of kpl_nthctype
with its name:
   0 ASCII letter or digit      6 full-width letter or digit
   1 punctuation                7 other double-byte symbol
   2 half-width katakana        9 other single byte
   3 katakana                  10 other double-byte code
   4 hiragana                  11 empty string (an empty line)
   5 kanji
Which bytes are lead bytes, and whether double-byte characters are told
apart by kind, depends on the build and on --locale.
)help",
    {},
    run_types,
};

}  // namespace tool
