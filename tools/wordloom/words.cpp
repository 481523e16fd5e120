// The word commands: words, token and phrase.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command.h"
#include "lines.h"

namespace tool {

namespace {

int run_words(session &s, const arguments &args)
{
    const text_options options = read_text_options(args);
    auto next_word = WORDLOOM_EXPORT(s.lib(), strword);
    return for_each_line(s, options, args.operands(), [&](line &l) {
        if (l.partial)
            return;
        const std::size_t length = library_length(l);
        // An empty text would make the Korean build go on with the previous
        // line's words, which live in a buffer that has moved on since.
        if (length == 0)
            return;
        // Each word is at least one byte and ends at a delimiter, so a line
        // has fewer words than bytes; the count only guards the loop.
        std::size_t words = 0;
        for (char *word = next_word(l.text); word != nullptr && words <= length; word = next_word(nullptr), ++words) {
            // A line of delimiters only gives one empty word: not a word.
            if (*word != '\0') {
                put(word);
                put("\n");
            }
        }
    });
}

int run_token(session &s, const arguments &args)
{
    const int n = args.integer("n", 0);
    const int pos = args.required_integer("pos");
    const int extra = args.integer("extra", 0);
    const int mode = args.has("sentence") ? 1 : 0;
    const text_options options = read_text_options(args);
    auto take = WORDLOOM_EXPORT(s.lib(), gettoken);
    std::vector<char> word;
    return for_each_line(s, options, args.operands(), [&](line &l) {
        if (l.partial)
            return;
        // The word found is part of the text, so the text's size is enough.
        word.resize(library_length(l) + 1);
        take(n, mode, pos, extra, l.text, word.data());
        put(word.data());
        put("\n");
    });
}

int run_phrase(session &s, const arguments &args)
{
    const int code = args.required_integer("code");
    const int pos = args.required_integer("pos");
    const int extra = args.integer("extra", 1);
    const int rule = args.integer("rule", 0);
    const int fold = args.has("fold") ? 1 : 0;
    if (args.operands().empty())
        throw usage_error{"no PHRASE given"};
    const std::string phrase = argument_to_sjis(args.operands().front(), "PHRASE");
    const std::vector<std::string> inputs(args.operands().begin() + 1, args.operands().end());
    const text_options options = read_text_options(args);
    auto ask = WORDLOOM_EXPORT(s.lib(), Rekkc);
    return for_each_line(s, options, inputs, [&](line &l) {
        if (l.partial)
            return;
        library_length(l);
        put(format("%d\n", ask(code, fold, rule, pos, extra, l.text, phrase.c_str())));
    });
}

constexpr option_spec token_options[] = {
    {"pos", 0, true}, {"n", 0, true}, {"extra", 0, true}, {"sentence", 0, false}};
constexpr option_spec phrase_options[] = {
    {"code", 0, true}, {"pos", 0, true}, {"extra", 0, true}, {"rule", 0, true}, {"fold", 0, false}};

}  // namespace

extern const command words_command{
    "words",
    "words [-f ENC] [-t ENC] [-c] [FILE...]",
    "split lines into words, one word per output line",
    R"help(Splits each line into words with strword and writes one word per line.
Spaces and ASCII punctuation separate words, except an apostrophe between
two letters ("don't") and a space or punctuation mark between two digits
("3.14", "1,000").  The Japanese build keeps double-byte characters inside
words; the Korean build, while double-byte characters are in use (the
default; see --single-byte), makes each of them a word of its own.
)help",
    {text_options_spec},
    run_words,
    1,
};

extern const command token_command{
    "token",
    "token --pos N [--n K] [--extra E] [--sentence] [-f ENC] [-t ENC] [-c] [FILE...]",
    "print the word K words away from an offset of each line",
    R"help(Writes, for each line, the word that gettoken finds K words away from
byte offset N, or an empty line when there is none.  K = 0 is the word at
the offset; on a space or punctuation it is the next word (Korean build)
or the previous word (Japanese build).  K > 0 counts forward, K < 0
backward.  An offset outside the line gives an empty line.

Options:
  --pos N       byte offset in the line (required)
  --n K         which word, counted from the offset (default 0)
  --extra E     added to N to form the offset in the Japanese build;
                the Korean build ignores it (default 0)
  --sentence    only a word in the same sentence as the offset counts
)help",
    {text_options_spec, token_options},
    run_token,
    1,
};

extern const command phrase_command{
    "phrase",
    "phrase --code C --pos N [--extra E] [--rule R] [--fold] [-f ENC] [-c] PHRASE [FILE...]",
    "ask whether PHRASE occurs before or after an offset of each line",
    R"help(Writes, for each line, the answer 0 or 1 of Rekkc to the question C about
PHRASE and byte offset N:
   0  occurs from N+E-1 on (no boundary test)      1 if found, else 0
   1  occurs from N+E-1 on                         0 if found, else 1
  11  occurs from N+E-1 on, within the sentence    0 if found, else 1
  -9  occurs from N+E-1 on, within the sentence    1 if found, else 0
  -1  occurs, reversed, ending at N or before      1 if found, else 0
   2  occurs, reversed, ending at N or before      0 if found, else 1
 -10  as -1, within the sentence                   1 if found, else 0
  12  as 2, within the sentence                    0 if found, else 1
Other codes search nothing: 0 for codes below 0, 1 for codes above.
Every code but 0 lets only matches through that pass --rule.
Backward codes search the line read backwards, character by character, so
the PHRASE "tac" finds "cat".  PHRASE is in the character set of the
locale.

Options:
  --code C    the question (required)
  --pos N     byte offset in the line (required)
  --extra E   added to N for the forward codes, which start at N+E-1
              (default 1, so that they start at N)
  --rule R    word-boundary rule every match must pass (default 0, none):
              1 whole word, 2 begins a word, 3 ends a word; 11, 13 also not
              followed by an apostrophe, 21, 23 not by a hyphen, 31, 33 by
              neither.  Other rules refuse every match.
  --fold      fold full-width capitals in the line to small letters first
)help",
    {text_options_spec, phrase_options},
    run_phrase,
    1,
};

}  // namespace tool
