#include "wordloom.h"

#include <cstddef>
#include <cstring>

#include "core/bytes.h"
#include "core/casemap.h"
#include "core/reverse.h"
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
    {.code = 0, .backward = false, .sentence_limit = false, .boundary_test = false},
    {.code = 1, .backward = false, .sentence_limit = false, .boundary_test = true},
    {.code = 11, .backward = false, .sentence_limit = true, .boundary_test = true},
    {.code = -9, .backward = false, .sentence_limit = true, .boundary_test = true},
    {.code = -1, .backward = true, .sentence_limit = false, .boundary_test = true},
    {.code = 2, .backward = true, .sentence_limit = false, .boundary_test = true},
    {.code = -10, .backward = true, .sentence_limit = true, .boundary_test = true},
    {.code = 12, .backward = true, .sentence_limit = true, .boundary_test = true},
};

const question *find_question(int code) noexcept
{
    for (const question &asked : questions)
        if (asked.code == code)
            return &asked;
    return nullptr;
}

// Matches that begin at or after start of the copy `work` and before the
// sentence end; each must pass the boundary test in work.
bool occurs_forward(const question &asked, int rule, unsigned char *work, std::size_t text_length, std::size_t start,
                    const unsigned char *phrase, std::size_t phrase_length) noexcept
{
    const unsigned char *const bound =
        asked.sentence_limit ? wl::sentence_end(0, work, work + start) : work + text_length;
    for (const unsigned char *match = wl::find_substring(work + start, phrase);
         match != nullptr && match < bound && static_cast<std::size_t>(match - work) < text_length;
         match = wl::find_substring(match + 1, phrase)) {
        if (!asked.boundary_test ||
            wl::span_on_boundaries(rule, work, static_cast<std::size_t>(match - work), phrase_length))
            return true;
    }
    return false;
}

// The copy work is reversed by characters: matches of the phrase as given that
// begin at or after the place of offset pos and before the sentence start
// seen from that side.  Each is tested at its own place in the text.
bool occurs_backward(const question &asked, int rule, unsigned char *work, std::size_t text_length, std::size_t pos,
                     const unsigned char *text, const unsigned char *phrase, std::size_t phrase_length) noexcept
{
    wl::mb_reverse(work);
    const std::size_t start = text_length - pos - 1;
    const unsigned char *const bound =
        asked.sentence_limit ? wl::sentence_end(1, work, work + start) : work + text_length;
    for (const unsigned char *match = wl::find_substring(work + start, phrase); match != nullptr && match < bound;
         match = wl::find_substring(match + 1, phrase)) {
        const std::size_t match_at = text_length - static_cast<std::size_t>(match - work) - phrase_length;
        if (wl::span_on_boundaries(rule, text, match_at, phrase_length))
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
    const question *const asked = find_question(code);
    if (asked == nullptr)
        return not_found;

    const std::size_t text_length = std::strlen(text);
    const std::size_t phrase_length = std::strlen(phrase);
    // Forward codes search from pos + extra - 1, which may be the end of
    // text; backward codes from pos, which must be a byte of text.
    const long long last = static_cast<long long>(text_length);
    const long long from = asked->backward ? pos : static_cast<long long>(pos) + extra - 1;
    if (from < 0 || from > last || (asked->backward && from == last))
        return not_found;

    wl::working_copy<copy_size> copy(wl::bytes(text), text_length, 0);
    unsigned char *const work = copy.data();
    if (work == nullptr)
        return not_found;
    if (fold == 1)
        wl::mb_full_lower(work);

    const bool occurs = asked->backward
                            ? occurs_backward(*asked, rule, work, text_length, static_cast<std::size_t>(from),
                                              wl::bytes(text), wl::bytes(phrase), phrase_length)
                            : occurs_forward(*asked, rule, work, text_length, static_cast<std::size_t>(from),
                                             wl::bytes(phrase), phrase_length);
    return occurs ? found : not_found;
}
