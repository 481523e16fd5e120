// phrase: whether a phrase occurs before or after an offset of each line.
#include <algorithm>
#include <vector>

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

// A question of Rekkc about a line, asked of its NUL-free pieces.
struct question {
    int code, fold, rule, pos, extra;
    const char *phrase;
};

struct piece {
    char *text;
    std::size_t length;
    long long at;  // its offset in the line
};

bool is_forward(int code) { return code == 0 || code == 1 || code == 11 || code == -9; }
bool is_backward(int code) { return code == -1 || code == 2 || code == -10 || code == 12; }
bool in_sentence(int code) { return code == 11 || code == -9 || code == -10 || code == 12; }

// The answer for the whole line.  The piece that holds the offset is asked
// with the offset counted in it; a forward search goes on from the start
// of each later piece, a backward one from the end of each earlier piece,
// since a match cannot span a NUL byte.  A NUL byte ends a sentence, so
// the questions within the sentence stop at the offset's piece.  An offset
// outside the line, or a code that searches nothing, is asked as it is:
// the library answers it without looking at the text.
int ask_line(const question &q, const std::vector<piece> &pieces, long long line_length, auto &&ask)
{
    const auto asked = [&](const piece &p, int pos, int extra) {
        return ask(q.code, q.fold, q.rule, pos, extra, p.text, q.phrase);
    };
    const int found = q.code <= 0 ? 1 : 0;
    const long long start = static_cast<long long>(q.pos) + q.extra - 1;
    const long long end = q.pos;
    if (is_forward(q.code) && start >= 0 && start <= line_length) {
        bool searched = false;
        for (const piece &p : pieces) {
            if (start > p.at + static_cast<long long>(p.length))
                continue;
            if (searched && in_sentence(q.code))
                break;
            const int answer = start >= p.at ? asked(p, static_cast<int>(q.pos - p.at), q.extra) : asked(p, 0, 1);
            if (answer == found)
                return found;
            searched = true;
        }
        return 1 - found;
    }
    if (is_backward(q.code) && end >= 0 && end < line_length) {
        bool searched = false;
        for (auto p = pieces.rbegin(); p != pieces.rend(); ++p) {
            if (end < p->at)
                continue;
            if (searched && in_sentence(q.code))
                break;
            const long long last = static_cast<long long>(p->length) - 1;
            if (asked(*p, static_cast<int>(std::min(end - p->at, last)), q.extra) == found)
                return found;
            searched = true;
        }
        return 1 - found;
    }
    return asked(pieces.front(), q.pos, q.extra);
}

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
    const question q{code, fold, rule, pos, extra, phrase.c_str()};
    std::vector<piece> pieces;
    line_splitter lines([&](line &l) {
        pieces.clear();
        for_each_piece(l, [&](char *text, std::size_t length, std::size_t at) {
            pieces.push_back({text, length, static_cast<long long>(at)});
        });
        out.text(std::to_string(ask_line(q, pieces, static_cast<long long>(l.length), ask)) + "\n");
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
counts as a boundary, like a space.  A NUL byte in a line ends a search
(a match cannot span it) and a sentence: a search goes on in the pieces
of the line beyond it, but one within the sentence stops there.
)help",
    {phrase_options, text_options_spec},
    run_phrase,
    1,
    true,
};

}  // namespace tool
