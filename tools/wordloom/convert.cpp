// The commands that rewrite text: convert and squeeze.  Their output is the
// input with each line changed, so a NUL byte inside a line is kept: each
// piece between NUL bytes is passed on its own.
#include <cstdio>
#include <cstring>

#include "command.h"
#include "lines.h"

namespace tool {

namespace {

// Rewrites each NUL-separated piece of the line in place with change, which
// returns the length of what it made of the piece, and writes the pieces,
// the NUL bytes between them and the line end.
template <typename Change>
void rewrite_pieces(line &l, Change change)
{
    std::size_t at = 0;
    for (;;) {
        char *piece = l.text + at;
        const std::size_t length = std::strlen(piece);
        put({piece, change(piece, length)});
        at += length;
        if (at >= l.length)
            break;
        put({"\0", 1});
        ++at;
    }
    put(l.end);
}

int run_convert(session &s, const arguments &args)
{
    const std::string from = args.required("from");
    if (from != "euc" && from != "jis")
        throw usage_error{"--from must be euc or jis, not '" + from + "'"};
    const bool euc = from == "euc";
    auto to_sjis = euc ? WORDLOOM_EXPORT(s.lib(), euc2sjis) : WORDLOOM_EXPORT(s.lib(), jis2sjis);
    return for_each_line(args.operands(), [&](line &l) {
        bool cut = false;
        rewrite_pieces(l, [&](char *piece, std::size_t length) {
            to_sjis(piece);
            const std::size_t result = std::strlen(piece);
            // An invalid character becomes two zero bytes and ends the string.
            // EUC-JP keeps its length, so any shortening is such a cut.  JIS
            // only shrinks and leaves the bytes it has not reached unchanged,
            // so a second zero right after the end shows a cut pair.
            cut = cut || (euc ? result < length : result + 1 < length && piece[result + 1] == '\0');
            return result;
        });
        if (cut)
            std::fprintf(stderr, "wordloom: %s: not valid %s; the line is cut where it fails\n", where(l).c_str(),
                         euc ? "EUC-JP" : "JIS");
    });
}

int run_squeeze(session &s, const arguments &args)
{
    auto squeeze = args.has("leading") ? WORDLOOM_EXPORT(s.lib(), mbdelspace1) : WORDLOOM_EXPORT(s.lib(), mbdelspace3);
    return for_each_line(args.operands(), [&](line &l) {
        rewrite_pieces(l, [&](char *piece, std::size_t) {
            // Both write no byte after the one they read, so in place is safe.
            return std::strlen(squeeze(piece, piece));
        });
    });
}

constexpr option_spec convert_options[] = {{"from", true}};
constexpr option_spec squeeze_options[] = {{"leading", false}};

}  // namespace

extern const command convert_command{
    "convert",
    "convert --from euc|jis [FILE...]",
    "convert EUC-JP or JIS text to Shift-JIS",
    R"help(Converts EUC-JP (--from euc, euc2sjis) or 7-bit JIS / ISO-2022-JP text
(--from jis, jis2sjis) to Shift-JIS, line by line, and writes the bytes
with their line ends unchanged.  A JIS line must close its two-byte run
before the line end, as usual.  A character that cannot be converted ends
the converted line there (the library's rule); the tool says so on
standard error.  The Korean build passes text through unchanged.

Options:
  --from euc|jis   the encoding of the input (required)
)help",
    convert_options,
    run_convert,
};

extern const command squeeze_command{
    "squeeze",
    "squeeze [--leading] [FILE...]",
    "shorten runs of white space, or remove leading spaces",
    R"help(Shortens every run of white space (space, tab, VT, FF, CR) inside a
line to its first byte (mbdelspace3).  Full-width spaces are kept.

Options:
  --leading   instead remove only the spaces at the start of each line,
              ASCII and full-width (0x81 0x40) alike (mbdelspace1)
)help",
    squeeze_options,
    run_squeeze,
};

}  // namespace tool
