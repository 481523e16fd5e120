// convert: text from one encoding to another, in blocks, with nothing
// between them but the tool's tables and the library's conversions.
#include "command.h"
#include "text_input.h"

namespace tool {

namespace {

// Writes each input's text as it is decoded.  An input stopped by a
// sequence that cannot be converted ends with what came before it, and
// with a line end when that is cut in a line, so that nothing of it joins
// the next input's text.
class converted_text : public text_sink {
public:
    converted_text(output &out, const codec::decoder &decoder, std::size_t inputs)
        : out_(out), decoder_(decoder), inputs_left_(inputs)
    {
    }

    void begin_input(std::string_view) override { at_line_start_ = true; }

    // The decoder may have written the output encoding itself.
    void text(std::string_view decoded) override
    {
        if (decoded.empty())
            return;
        if (decoder_.writes() == out_.encoding())
            out_.raw(decoded);
        else
            out_.text(decoded);
        at_line_start_ = decoded.back() == '\n';
    }

    void end_input(bool stopped) override
    {
        if (--inputs_left_ > 0 && stopped && !at_line_start_)
            out_.text("\n");
    }

private:
    output &out_;
    const codec::decoder &decoder_;
    std::size_t inputs_left_;
    bool at_line_start_ = true;
};

outcome run_convert(session &s, const arguments &args, output &out)
{
    const text_options options = s.text(args, codec::encoding::shift_jis);
    text_reader reader(s, options, true);
    reader.write_target();
    converted_text sink(out, reader.decoder(), std::max<std::size_t>(args.operands().size(), 1));
    reader.read(args.operands(), sink);
    return {0};
}

}  // namespace

extern const command convert_command{
    "convert",
    "[FILE...]",
    "convert text between Shift-JIS, EUC-JP, ISO-2022-JP and UTF-8",
    R"help(Converts text from the encoding -f names (by default guessed for each input)
to the one -t names (default Shift-JIS), with the line ends unchanged;
every character is checked, Shift-JIS to Shift-JIS included.  The text
goes through Shift-JIS (code page 932, as iconv has it):

  EUC-JP       two-byte characters go through the library's euc2sjis, a
               run at a time, and read as code page 932 reads the result
               (as nkf and Microsoft's code page 51932 do): rows 13 and 89
               to 92 are the NEC specials and NEC's selection of the IBM
               extensions, so FC E2 is U+9AD9; rows code page 932 leaves
               empty, the user-defined ones among them, cannot be
               converted.  The tool itself takes half-width katakana (0x8E
               and a byte) and refuses JIS X 0212 (0x8F and a pair).
  ISO-2022-JP  the runs of JIS X 0208 characters (ESC $ B, ESC $ @) go
               through the library's jis2sjis, one closed run at a time;
               the tool itself keeps a run going over line ends, reads
               ESC ( J (JIS X 0201 Roman) as ASCII and ESC ( I runs as
               half-width katakana.  A run in another character set
               (ESC $ ( D, JIS X 0212, ...) cannot be converted: -c drops
               the whole run and counts each of its characters.
  UTF-8        the tool's tables, made from iconv's code page 932; a byte
               order mark at the start of an input is dropped.
  output       Shift-JIS as it is; UTF-8 from the same tables; EUC-JP and
               ISO-2022-JP (ESC $ B, ESC ( I, back to ESC ( B before ASCII
               and at the end) by the reverse of the library's arithmetic,
               the IBM extensions by their NEC twins, so that what EUC-JP
               input gives is written back as it was read.  The
               user-defined area (first bytes 0xF0 to 0xF9) has no code in
               either.

The library's conversions are always the Japanese build's: the Korean
build's leave the text unchanged.  A character that the target encoding
cannot hold, or bytes that are no character of the source, cannot be
converted: see -c.  When an input stops there, what comes before it is
written, and a line end after it when another input follows.
)help",
    {text_options_spec},
    run_convert,
    1,
    true,
    codec::encoding::shift_jis,
};

}  // namespace tool
