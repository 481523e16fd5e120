// find: every match of a pattern, with the Boyer-Moore search.
#include <cstdio>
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
    const std::string pattern = args.operands().front();
    // A search with an empty prepared pattern has no meaning.
    if (pattern.empty())
        throw usage_error{"PATTERN must not be empty"};
    const std::vector<std::string> inputs(args.operands().begin() + 1, args.operands().end());

    library &lib = s.lib();
    auto search = WORDLOOM_EXPORT(lib, bmstrstr);
    WORDLOOM_EXPORT(lib, bminitialize)(pattern.c_str());
    const bool name_inputs = inputs.size() > 1;
    return for_each_line(inputs, [&](line &l) {
        const std::size_t length = library_length(l);
        // Each search goes on one byte after the last match, so overlapping
        // matches are all found.
        for (const char *match = search(l.text, pattern.c_str()); match != nullptr;
             match = search(match + 1, pattern.c_str())) {
            const auto offset = static_cast<std::size_t>(match - l.text);
            if (name_inputs)
                std::printf("%s:", l.from.name.c_str());
            std::printf("%llu:%zu\n", static_cast<unsigned long long>(l.number), offset);
            if (offset >= length)
                break;
        }
    });
}

}  // namespace

extern const command find_command{
    "find",
    "find PATTERN [FILE...]",
    "print LINE:OFFSET of every match of PATTERN",
    R"help(Searches each line for the bytes of PATTERN with the Boyer-Moore search
(bminitialize, bmstrstr) and writes LINE:OFFSET for every match, the byte
offset counted from 0; with several FILEs, FILE:LINE:OFFSET.  Overlapping
matches are all reported.  The search goes byte by byte, so a match may
begin on the second byte of a double-byte character.  PATTERN is taken
as bytes; to look for Japanese text in Shift-JIS files, give it in
Shift-JIS, e.g. "$(printf '%s' WORD | iconv -t SHIFT_JIS)".
)help",
    {},
    run_find,
};

}  // namespace tool
