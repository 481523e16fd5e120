// types: the lead/trail status and character type of every byte, as
// tab-separated records.
#include <cstdio>
#include <string>
#include <string_view>

#include "command.h"
#include "text_input.h"
#include "wordloom.h"

namespace tool {

namespace {

std::string_view type_name(int type)
{
    static constexpr const char *names[] = WORDLOOM_CTYPE_NAMES;
    return type >= 0 && type < static_cast<int>(std::size(names)) ? names[type] : "(unknown)";
}

struct position_exports {
    decltype(&::is_nth_kanji) first_byte;
    decltype(&::is_nth_kanji2) second_byte;
    decltype(&::kpl_nthctype) type;
};

class record_writer {
public:
    record_writer(const position_exports &ask, output &out) : ask_(ask), out_(out) {}

    // The record of offset `at` of the line, asked as offset `relative` of
    // the string s, which begins at the character that holds it.
    void write(const line &l, std::size_t at, const char *s, int relative)
    {
        const int first = ask_.first_byte(relative, s);
        const int second = ask_.second_byte(relative, s);
        const int type = ask_.type(relative, s);
        const std::string_view status = first == 0 ? "lead" : second == 0 ? "trail" : "single";
        char fields[96];
        std::snprintf(fields, sizeof fields, "\t%llu\t%zu\t%02X\t", static_cast<unsigned long long>(l.number), at,
                      static_cast<unsigned char>(s[relative]));
        std::string record = std::string(l.input) + fields;
        record += status;
        record.append("\t").append(std::to_string(type)).append("\t");
        record += type_name(type);
        record += '\t';
        out_.text(record);
        const char *first_byte_of = status == "trail" ? s + relative - 1 : s + relative;
        out_.text(character(first_byte_of, status != "single" ? 2 : *first_byte_of != '\0' ? 1 : 0));
        out_.text("\n");
    }

private:
    // The character's bytes when the output can show them; control bytes
    // (a tab would end the field) and bytes that are no character of the
    // output encoding leave the field empty.
    std::string_view character(const char *s, std::size_t size) const
    {
        const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
        if (size == 0 || b(0) < 0x20 || b(0) == 0x7F || (size == 2 && s[1] == '\0'))
            return {};
        const unsigned code = size == 2 ? b(0) << 8 | b(1) : b(0);
        if (size == 1 && (b(0) >= 0x81 && (b(0) <= 0x9F || b(0) >= 0xE0)))
            return {};
        if (!codec::encoding_holds(out_.encoding(), code))
            return {};
        return {s, size};
    }

    const position_exports &ask_;
    output &out_;
};

outcome run_types(session &s, const arguments &args, output &out)
{
    const text_options options = s.text(args);
    text_reader reader(s, options);
    library &lib = s.lib();
    const position_exports ask{WORDLOOM_NEED(lib, is_nth_kanji), WORDLOOM_NEED(lib, is_nth_kanji2),
                               WORDLOOM_NEED(lib, kpl_nthctype)};
    record_writer records(ask, out);
    out.text("file\tline\toffset\tbyte\tstatus\ttype\tname\tcharacter\n");
    line_splitter lines([&](line &l) {
        if (l.length == 0) {
            records.write(l, 0, l.text, 0);
            return;
        }
        for_each_piece(l, [&](char *piece, std::size_t length, std::size_t offset) {
            // A NUL byte inside the line has the record of an empty string.
            if (offset > 0)
                records.write(l, offset - 1, "", 0);
            // Each answer walks its string from the first byte, so asking
            // about every offset of the whole line would take time growing
            // with the square of its length.  The walk passes through the
            // first byte of every character, so asking from there gives the
            // same answers.
            std::size_t at = 0;
            while (at < length) {
                const char *character = piece + at;
                const bool pair = ask.first_byte(0, character) == 0 && character[1] != '\0';
                records.write(l, offset + at, character, 0);
                if (pair)
                    records.write(l, offset + at + 1, character, 1);
                at += pair ? 2 : 1;
            }
        });
    });
    reader.read(args.operands(), lines);
    return {0};
}

}  // namespace

extern const command types_command{
    "types",
    "[FILE...]",
    "write the lead/trail status and character type of every byte",
    R"help(Writes one tab-separated record per byte of every line, after one header
line: the input's name ("-" for standard input), the line number, the
byte offset in the Shift-JIS form of the line, the byte in hex, its status
(lead, trail or single, from is_nth_kanji and is_nth_kanji2), the type
code of kpl_nthctype, its name, and the character the byte belongs to in
the output encoding (empty for control bytes and for a byte that is no
whole character).  An empty line gives one record for its terminator
(byte 00, type 11), and so does a NUL byte inside a line.  The type codes:
   0 ASCII letter or digit      6 full-width letter or digit
   1 punctuation                7 other double-byte symbol
   2 half-width katakana        9 other single byte
   3 katakana                  10 other double-byte code
   4 hiragana                  11 empty string (an empty line)
   5 kanji
Which bytes are lead bytes, and whether double-byte characters are told
apart by kind, depends on the build and on the double-byte state (see
--single-byte).  Example: wordloom types FILE | awk -F'\t' '$6 == 5'
lists the bytes of kanji.
)help",
    {text_options_spec},
    run_types,
    1,
    true,
};

}  // namespace tool
