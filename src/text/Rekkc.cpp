#include "wordloom.h"

#include <cstddef>
#include <cstring>

#include "core/bytes.h"
#include "mbstring/casemap.h"
#include "mbstring/reverse.h"
#include "text/boundary.h"
#include "text/sentence.h"
#include "text/working_copy.h"

namespace {

// Texts up to 259 bytes live on the stack: the copy and its terminator.
constexpr std::size_t copy_size = 260;

struct question {
    int code;
    bool backward;
    bool sentence_limit;
    bool boundary_test;
};

constexpr question questions[] = {
    {0, false, false, false}, {1, false, false, true}, {11, false, true, true},  {-9, false, true, true},
    {-1, true, false, true},  {2, true, false, true},  {-10, true, true, true},  {12, true, true, true},
};

const question *find_question(int code) noexcept
{
    for (const question &q : questions)
        if (q.code == code)
            return &q;
    return nullptr;
}

// Matches that begin at or after start of the copy w and before the
// sentence end; each must pass the boundary test in w.
bool occurs_forward(const question &q, int rule, unsigned char *w, std::size_t ls, std::size_t start,
                    const unsigned char *phrase, std::size_t lp) noexcept
{
    const unsigned char *const bound = q.sentence_limit ? wl::sentence_end(0, w, w + start) : w + ls;
    for (const unsigned char *m = wl::find_substring(w + start, phrase);
         m != nullptr && m < bound && static_cast<std::size_t>(m - w) < ls; m = wl::find_substring(m + 1, phrase)) {
        if (!q.boundary_test || wl::span_check(rule, w, static_cast<std::size_t>(m - w), lp) == 0)
            return true;
    }
    return false;
}

// The copy w is reversed by characters: matches of the phrase as given that
// begin at or after the place of offset pos and before the sentence start
// seen from that side.  Each is tested at its own place in the text.
bool occurs_backward(const question &q, int rule, unsigned char *w, std::size_t ls, std::size_t pos,
                     const unsigned char *text, const unsigned char *phrase, std::size_t lp) noexcept
{
    wl::mb_reverse(w);
    const std::size_t start = ls - pos - 1;
    const unsigned char *const bound = q.sentence_limit ? wl::sentence_end(1, w, w + start) : w + ls;
    for (const unsigned char *m = wl::find_substring(w + start, phrase); m != nullptr && m < bound;
         m = wl::find_substring(m + 1, phrase)) {
        const std::size_t o = ls - static_cast<std::size_t>(m - w) - lp;
        if (wl::span_check(rule, text, o, lp) == 0)
            return true;
    }
    return false;
}

}  // namespace

// Rekkc (ordinal 16)
// Changes nothing: it searches a private copy of text.  Returns whether
// phrase occurs, as the table of codes says: for codes 0 and below 1 means
// found, for codes above 0 the answer is inverted and 0 means found.
//   0  forward, no boundary test      1  forward, boundary test
//   11 forward, within the sentence   -9  the same, found = 1
//   -1 backward                        2  backward, found = 0
//   -10 backward, within the sentence 12  the same, found = 0
// Every other code searches nothing and gives the not-found answer of its
// sign: 0 for codes below 0, 1 for codes above.  Forward codes look for
// the phrase beginning at offset pos + extra - 1 or later (within the
// sentence: before the next sentence mark); backward codes look for the
// phrase reversed by characters and ending at offset pos or earlier
// (within the sentence: after the last sentence mark).  Each match except
// under code 0 must pass wordcheck's test for rule.  fold 1 folds the
// full-width capitals of the copy to small letters first; the phrase and
// ASCII letters are never folded.
// Limits: a forward start below 0 or beyond the end of text, or a backward
// pos outside 0 to the length of text - 1, gives the not-found answer.
// Texts up to 259 bytes are copied to the stack; a longer text is searched
// in a heap copy of its own size, and gets the not-found answer if that
// cannot be had.
// A lead byte just before the terminator stays a single byte in the copy
// and cannot begin a folded character.
int Rekkc(int code, int fold, int rule, int pos, int extra, const char *text, const char *phrase) noexcept
{
    const int found = code <= 0 ? 1 : 0;
    const int not_found = 1 - found;
    const question *const q = find_question(code);
    if (q == nullptr)
        return not_found;

    const std::size_t ls = std::strlen(text);
    const std::size_t lp = std::strlen(phrase);
    // Forward codes search from pos + extra - 1, which may be the end of
    // text; backward codes from pos, which must be a byte of text.
    const long long last = static_cast<long long>(ls);
    const long long from = q->backward ? pos : static_cast<long long>(pos) + extra - 1;
    if (from < 0 || from > last || (q->backward && from == last))
        return not_found;

    wl::working_copy<copy_size> copy(wl::bytes(text), ls, 0);
    unsigned char *const w = copy.data();
    if (w == nullptr)
        return not_found;
    if (fold == 1)
        wl::mb_full_lower(w);

    const bool occurs =
        q->backward
            ? occurs_backward(*q, rule, w, ls, static_cast<std::size_t>(from), wl::bytes(text), wl::bytes(phrase), lp)
            : occurs_forward(*q, rule, w, ls, static_cast<std::size_t>(from), wl::bytes(phrase), lp);
    return occurs ? found : not_found;
}
