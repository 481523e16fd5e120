// phrase: whether a phrase occurs before or after an offset of each line.
#include "command.h"
#include "locale_text.h"
#include "text_input.h"

namespace tool {

namespace {

constexpr option_spec phrase_options[] = {
    {"code", 0, "C", "the question (required)", true},
    {"pos", 0, "N", "byte offset in the line (required)", true},
    {"extra", 0, "E", "added to N for the forward codes, which start at N+E-1 (default 1, so that they start at N)"},
    {"rule", 0, "R",
     "word-boundary rule every match must pass (default 0, none): 1 whole word, 2 begins a word, 3 ends a word; "
     "11, 13 also not followed by an apostrophe, 21, 23 not by a hyphen, 31, 33 by neither.  Other rules refuse "
     "every match."},
    {"fold", 0, "", "fold full-width capitals in the line to small letters first"},
};

outcome run_phrase(session &s, const arguments &args, output &out)
{
    const int code = args.required_integer("code");
    const int pos = args.required_integer("pos");
    const int extra = args.integer("extra", 1);
    const int rule = args.integer("rule", 0);
    const int fold = args.has("fold") ? 1 : 0;
    if (args.operands().empty())
        throw usage_error("no PHRASE given");
    const std::string phrase = argument_to_sjis(args.operands().front(), "PHRASE");
    const std::vector<std::string> inputs(args.operands().begin() + 1, args.operands().end());
    const text_options options = s.text(args);
    text_reader reader(s, options);
    auto ask = WORDLOOM_NEED(s.lib(), Rekkc);
    line_splitter lines([&](line &l) {
        // The library sees the line up to its first NUL byte: an offset
        // past it is outside its text, as one past the line's end.
        out.text(std::to_string(ask(code, fold, rule, pos, extra, l.text, phrase.c_str())) + "\n");
    });
    reader.read(inputs, lines);
    return {0};
}

}  // namespace

extern const command phrase_command{
    "phrase",
    "PHRASE [FILE...]",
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
locale.  The boundary rules look at ASCII letters and digits only: in
either build a kana, kanji or other double-byte character next to a match
counts as a boundary, like a space.  The line is asked up to its first
NUL byte.
)help",
    {phrase_options, text_options_spec},
    run_phrase,
    1,
    true,
};

}  // namespace tool
