// find: the lines that hold a pattern, like grep.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "lines.h"

namespace tool {

namespace {

int run_find(session &s, const arguments &args)
{
    if (args.operands().empty())
        throw usage_error{"no PATTERN given"};
    const std::string pattern = argument_to_sjis(args.operands().front(), "PATTERN");
    // A search with an empty prepared pattern has no meaning.
    if (pattern.empty())
        throw usage_error{"PATTERN must not be empty"};
    const std::vector<std::string> inputs(args.operands().begin() + 1, args.operands().end());
    const text_options options = read_text_options(args);
    const bool count = args.has("count");
    const bool quiet = args.has("quiet");

    library &lib = s.lib();
    // In the double-byte state the character-wise search keeps a match from
    // starting on a second byte; otherwise every byte is a character.
    const bool bytes = args.has("bytes") || !s.double_byte();
    auto by_character = WORDLOOM_EXPORT(lib, mbstrstr);
    auto by_byte = WORDLOOM_EXPORT(lib, bmstrstr);
    if (bytes)
        WORDLOOM_EXPORT(lib, bminitialize)(pattern.c_str());
    const auto search = [&](const char *from) {
        return bytes ? by_byte(from, pattern.c_str()) : by_character(from, pattern.c_str());
    };
    const bool name_inputs = inputs.size() > 1;
    std::uint64_t matched_lines = 0;
    std::uint64_t input_lines = 0;
    std::optional<std::string> counting;  // the input whose matching lines are counted
    const auto print_count = [&] {
        if (count && !quiet && counting)
            put((name_inputs ? *counting + ":" : std::string()) + std::to_string(input_lines) + "\n");
    };
    const int status = for_each_line(s, options, inputs, [&](line &l) {
        if (l.number == 1) {
            print_count();
            counting = l.from.name;
            input_lines = 0;
        }
        if (l.partial)
            return;
        const std::size_t length = library_length(l);
        bool line_matched = false;
        for (const char *match = search(l.text); match != nullptr;) {
            line_matched = true;
            const auto offset = static_cast<std::size_t>(match - l.text);
            if (!count && !quiet) {
                put((name_inputs ? l.from.name + ":" : std::string()) + format("%llu:%zu:",
                    static_cast<unsigned long long>(l.number), offset));
                put({l.text, l.length});
                put("\n");
            }
            if (offset >= length || quiet || count)
                break;
            // The next search starts at the next character (the next byte
            // for the byte-wise search), so overlapping matches are found.
            const bool pair = !bytes && is_sjis_lead(static_cast<unsigned char>(*match)) && match[1] != '\0';
            match = search(match + (pair ? 2 : 1));
        }
        matched_lines += line_matched ? 1 : 0;
        input_lines += line_matched ? 1 : 0;
    });
    print_count();
    if (status != 0)
        return 2;
    return matched_lines > 0 ? 0 : 1;
}

constexpr option_spec find_options[] = {{"from", 'f', true}, {"to", 't', true}, {"skip-invalid", 0, false},
                                        {"count", 'c', false}, {"quiet", 'q', false}, {"bytes", 0, false}};

}  // namespace

extern const command find_command{
    "find",
    "find [-c] [-q] [--bytes] [-f ENC] [-t ENC] PATTERN [FILE...]",
    "print the lines that hold PATTERN, like grep",
    R"help(Searches each line for PATTERN, which is in the character set of the
locale, and writes LINE:OFFSET: and the line for every match, OFFSET the
byte offset of the match in the Shift-JIS form of the line, counted from
0; with several FILEs, FILE:LINE:OFFSET:.  Overlapping matches are all
written.  While double-byte characters are in use, the search goes
character by character (mbstrstr): a match never begins on the second
byte of a double-byte character nor ends inside one, so "A" is not found
in katakana A (0x83 0x41).  Otherwise, and with --bytes, it goes byte by
byte with the Boyer-Moore search (bminitialize, bmstrstr).

Options:
  -c, --count         write only the number of matching lines (per FILE)
  -q, --quiet         write nothing; the exit status tells
  --bytes             the byte-wise Boyer-Moore search
  -f, --from ENC      the encoding of the input (default Shift-JIS)
  -t, --to ENC        the encoding of the lines written (default the input's)
  --skip-invalid      drop what cannot be converted (see 'wordloom help convert')

Exit status: 0 when a line matched, 1 when none did, 2 on an error (also
when something could not be converted).
)help",
    {find_options},
    run_find,
    2,
};

}  // namespace tool
