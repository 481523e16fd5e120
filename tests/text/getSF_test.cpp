// getSF: each sentence mark in each mode.  The result is an offset into the
// text; the length of the text means the terminator (no mark).
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/api_env.h"
#include "support/guarded.h"
#include "wordloom.h"

namespace {

// The three numbers are the offsets expected in mode 0, in mode 1 and in the remaining modes.
struct sentence_case {
    const char *why;
    std::string text;
    int mode0, mode1, other;
};

// In "Hello. World" the plain period ends the sentence in mode 1 only, at 5; the other modes run
// on to the terminator at 12. In the text with "no." in quotes, the closing quote after the period
// makes mode 0 stop at 11 as well, while the remaining modes go on to 18.
const sentence_case sentence_cases[] = {
    {"plain period", "Hello. World", 12, 5, 12},
    {"period before a closing quote", "He said \"no.\" Then", 11, 11, 18},
    {"comma before a quote", "\"Stop,\" he said. Then", 5, 5, 5},
    {"comma after a quote", "a\",b c?", 2, 2, 2},
    {"only a comma beside a quote counts", "a,b,\"c", 3, 3, 3},
    {"question mark", "Really? Yes!", 6, 6, 6},
    {"any question mark hides the exclamation mark", "Yes! Really?", 11, 11, 11},
    {"exclamation mark without question mark", "Wow! ok.", 3, 3, 3},
    {"separator", "Yes | No, he said.", 18, 3, 18},
    {"separator before a plain comma", "a, b | c", 8, 4, 8},
    {"bar without its spaces", "a |b", 4, 4, 4},
    {"earliest mark wins", "x.\" y?", 1, 1, 5},
    {"first of several periods", "a...", 4, 1, 4},
    {"mark after a double-byte character", "\x82\xa0?", 2, 2, 2},
    {"no mark", "just words", 10, 10, 10},
    {"empty", "", 0, 0, 0},
};

class GetSFTest : public testing::TestWithParam<sentence_case> {};

TEST_P(GetSFTest, EarliestMark)
{
    const sentence_case &c = GetParam();
    test::guarded_string s(c.text);
    // The last column is tried with 2, -1 and INT_MAX: just past the two special modes, negative,
    // and the largest int.
    const struct {
        int mode, expected;
    } modes[] = {{0, c.mode0}, {1, c.mode1}, {2, c.other}, {-1, c.other}, {INT_MAX, c.other}};
    for (const auto &m : modes) {
        const char *end = getSF(m.mode, s.str());
        EXPECT_EQ(end - s.str(), m.expected) << c.why << ", mode " << m.mode;
    }
    // value() stops at the first NUL, so a terminator written at the mark would show up here as a
    // shorter text.
    EXPECT_EQ(s.value(), c.text) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Texts, GetSFTest, testing::ValuesIn(sentence_cases));

}  // namespace
