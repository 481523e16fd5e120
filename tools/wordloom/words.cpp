// words: each line's words, one per output line.
#include <cstring>

#include "command.h"
#include "text_input.h"

namespace tool {

namespace {

outcome run_words(session &s, const arguments &args, output &out)
{
    const text_options options = s.text(args);
    text_reader reader(s, options);
    auto next_word = WORDLOOM_NEED(s.lib(), strword);
    line_splitter lines([&](line &l) {
        for_each_piece(l, [&](char *piece, std::size_t length, std::size_t) {
            // An empty text would make the Korean build go on with the
            // previous line's words, which live in a buffer that has moved
            // on since.
            if (length == 0)
                return;
            // Each word is at least one byte and ends at a delimiter, so a
            // piece has fewer words than bytes; the count only guards the loop.
            std::size_t words = 0;
            for (char *word = next_word(piece); word != nullptr && words <= length;
                 word = next_word(nullptr), ++words) {
                // A piece of delimiters only gives one empty word: not a word.
                if (*word != '\0') {
                    put_result(s, out, l, word);
                    out.text("\n");
                }
            }
        });
    });
    reader.read(args.operands(), lines);
    return {0};
}

}  // namespace

extern const command words_command{
    "words",
    "[FILE...]",
    "split lines into words, one word per output line",
    R"help(Splits each line into words with strword and writes one word per line.
Spaces and ASCII punctuation separate words, except an apostrophe between
two letters ("don't") and a space or punctuation mark between two digits
("3.14", "1,000").  The Japanese build keeps double-byte characters inside
words; the Korean build, while double-byte characters are in use (the
default; see --single-byte), makes each of them a word of its own.  A NUL
byte separates words too.
)help",
    {text_options_spec},
    run_words,
    1,
    true,
};

}  // namespace tool
