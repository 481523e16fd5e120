// squeeze: white-space runs shortened, or leading spaces removed.  Its
// output is the input with each line changed, so a NUL byte inside a line
// is kept: each piece between NUL bytes is squeezed on its own.
#include <cstring>

#include "command.h"
#include "text_input.h"

namespace tool {

namespace {

constexpr option_spec squeeze_options[] = {
    {"leading", 0, "",
     "instead remove only the spaces at the start of each line, ASCII and full-width (0x81 0x40) alike "
     "(mbdelspace1)"},
};

outcome run_squeeze(session &s, const arguments &args, output &out)
{
    const text_options options = s.text(args);
    text_reader reader(s, options);
    const bool leading = args.has("leading");
    auto squeeze = leading ? WORDLOOM_NEED(s.lib(), mbdelspace1) : WORDLOOM_NEED(s.lib(), mbdelspace3);
    line_splitter lines([&](line &l) {
        for_each_piece(l, [&](char *piece, std::size_t, std::size_t at) {
            if (at > 0)
                out.text(std::string_view("\0", 1));
            // Leading spaces are those of the line, not of each piece.
            if (leading && at > 0) {
                put_result(s, out, l, piece);
                return;
            }
            // Both write no byte after the one they read, so in place is safe.
            put_result(s, out, l, squeeze(piece, piece));
        });
        out.text(l.end);
    });
    reader.read(args.operands(), lines);
    return {0};
}

}  // namespace

extern const command squeeze_command{
    "squeeze",
    "[FILE...]",
    "shorten runs of white space, or remove leading spaces",
    R"help(Shortens every run of white space (space, tab, VT, FF, CR) inside a
line to its first byte (mbdelspace3).  Full-width spaces are kept.  NUL
bytes are kept where they are.
)help",
    {squeeze_options, text_options_spec},
    run_squeeze,
    1,
    true,
};

}  // namespace tool
