// The commands that rewrite text: convert and squeeze.  Their output is the
// input with each line changed, so a NUL byte inside a line is kept: each
// piece between NUL bytes is passed on its own.
#include <cstdio>
#include <cstring>

#include "command.h"
#include "lines.h"
#include "transcode.h"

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
    const encoding shift_jis = encoding::shift_jis;
    text_options options = read_text_options(args, &shift_jis);
    options.checked = true;
    return for_each_line(s, options, args.operands(), [&](line &l) {
        // Everything before a sequence that stops the input is written.
        put({l.text, l.length});
        put(l.end);
    });
}

int run_squeeze(session &s, const arguments &args)
{
    const text_options options = read_text_options(args);
    auto squeeze = args.has("leading") ? WORDLOOM_EXPORT(s.lib(), mbdelspace1) : WORDLOOM_EXPORT(s.lib(), mbdelspace3);
    return for_each_line(s, options, args.operands(), [&](line &l) {
        if (l.partial)
            return;
        rewrite_pieces(l, [&](char *piece, std::size_t) {
            // Both write no byte after the one they read, so in place is safe.
            return std::strlen(squeeze(piece, piece));
        });
    });
}

constexpr option_spec squeeze_options[] = {{"leading", 0, false}};

}  // namespace

extern const command convert_command{
    "convert",
    "convert [-f ENC] [-t ENC] [-c] [FILE...]",
    "convert text between Shift-JIS, EUC-JP, ISO-2022-JP and UTF-8",
    R"help(Converts text from the encoding -f names (default Shift-JIS) to the one
-t names (default Shift-JIS), line by line, with the line ends unchanged;
every character is checked, Shift-JIS to Shift-JIS included.  The text
goes through Shift-JIS (code page 932, as iconv has it):

  EUC-JP       two-byte JIS X 0208 characters go through the library's
               euc2sjis; the tool itself takes half-width katakana (0x8E
               and a byte), which euc2sjis would turn into two zero bytes,
               and refuses JIS X 0212 characters (0x8F and two bytes),
               which Shift-JIS cannot hold and euc2sjis would turn into a
               wrong character.
  ISO-2022-JP  the runs of JIS X 0208 characters (ESC $ B, ESC $ @) go
               through the library's jis2sjis, one closed run at a time;
               the tool itself keeps a run going over line ends and from
               one line to the next, reads ESC ( J (JIS X 0201 Roman) as
               ASCII and ESC ( I runs as half-width katakana, none of which
               jis2sjis does.  Other escape sequences cannot be converted.
  UTF-8        iconv(3) with code page 932.
  output       Shift-JIS as it is; UTF-8 with iconv(3); EUC-JP and
               ISO-2022-JP (ESC $ B, ESC ( I, back to ESC ( B before ASCII
               and at the end) by the reverse of the library's arithmetic.

The library's conversions are always the Japanese build's: the Korean
build's leave the text unchanged.  A character that the target encoding
cannot hold, or bytes that are no character of the source, cannot be
converted: see -c.
)help",
    {text_options_spec},
    run_convert,
    1,
};

extern const command squeeze_command{
    "squeeze",
    "squeeze [-f ENC] [-t ENC] [-c] [--leading] [FILE...]",
    "shorten runs of white space, or remove leading spaces",
    R"help(Shortens every run of white space (space, tab, VT, FF, CR) inside a
line to its first byte (mbdelspace3).  Full-width spaces are kept.

Options:
  --leading   instead remove only the spaces at the start of each line,
              ASCII and full-width (0x81 0x40) alike (mbdelspace1)
)help",
    {text_options_spec, squeeze_options},
    run_squeeze,
    1,
};

extern const std::string_view text_options_help = R"help(
Encodings:
  -f, --from ENC      the encoding of the input: shift-jis (the default),
                      euc-jp, iso-2022-jp or utf-8 (see 'wordloom --help')
  -t, --to ENC        the encoding of the output; the default is the input's
                      (Shift-JIS for convert)
  -c, --skip-invalid  drop what cannot be converted and go on; one line per
                      input says how many sequences were dropped and where
                      the first was, and the exit status is 1.  Without it,
                      the first such sequence stops its input with
                      "FILE:LINE:COLUMN: cannot convert BYTES", the column
                      counted in bytes of the input line from 1; what comes
                      before it is written (convert) and the exit status is 1.
Shift-JIS read and written as Shift-JIS passes byte for byte, unchecked,
except in convert.
)help";

}  // namespace tool
