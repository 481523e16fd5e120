// guess: the encoding each input is read in when -f does not name one.
#include "command.h"
#include "text_input.h"

namespace tool {

namespace {

// Reads each input whole, so that a guess the rest contradicts is told.
class guessed_encoding : public text_sink {
public:
    // The decoder is the reader's own, held by reference: it has to outlive this sink, and its
    // answer is looked up as each input ends, not here.
    guessed_encoding(output &out, const codec::decoder &decoder) : out_(out), decoder_(decoder) {}

    void begin_input(std::string_view name) override { name_ = name; }
    // The converted text is dropped; what counts is that the decoder has gone through it.
    void text(std::string_view) override {}
    void end_input(bool stopped) override
    {
        // An input that stopped early gets no line, since its guess did not hold to the end.
        if (stopped)
            return;
        // No source at the end means that nothing in the input decided for an encoding, which is
        // written as ASCII.
        const std::optional<codec::encoding> e = decoder_.source();
        out_.raw(name_ + ": " + std::string(e ? codec::encoding_name(*e) : "ASCII") + "\n");
    }

private:
    output &out_;
    const codec::decoder &decoder_;
    std::string name_;
};

outcome run_guess(session &s, const arguments &args, output &out)
{
    text_options options;
    // Only the target is set: no source encoding is named, so the reader's decoder has to guess
    // one.
    options.to = codec::encoding::utf_8;
    text_reader reader(s, options, true);
    guessed_encoding sink(out, reader.decoder());
    reader.read(args.operands(), sink);
    return {0};
}

}  // namespace

extern const command guess_command{
    "guess",
    "[FILE...]",
    "tell the encoding each input is read in by default",
    R"help(Writes "FILE: ENCODING" for each input: ASCII, Shift-JIS, EUC-JP,
ISO-2022-JP or UTF-8, as the text commands guess it when -f names none:
from the input's start, a byte order mark, the escapes of ISO-2022-JP,
UTF-8 when it is valid, then EUC-JP or Shift-JIS, whichever reads further
(EUC-JP when both read all).  The whole input is read: when the rest of it
contradicts the guess, the place is reported and the exit status is 1.
)help",
    {},
    run_guess,
    1,
    false,
};

}  // namespace tool
