// mbstrrev: bytes in the Korean build, characters in the Japanese build.
#include <gtest/gtest.h>

#include <string>

#include "support/api_env.h"
#include "support/guarded.h"
#include "wordloom.h"

namespace {

struct reverse_case {
    const char *why;
    std::string text;
    std::string korean;
    std::string japanese;
};

// Both builds agree wherever no complete pair exists: 0x82 before a space or at the end moves as a
// single byte. They part on 0x88 0x9F 0x88 0x9F 'x', where only the Japanese result keeps each
// pair in order after the 'x'.
const reverse_case reverse_cases[] = {
    {"ASCII", "abc", "cba", "cba"},
    {"double-byte character", "a\x82\xa0", "\xa0\x82" "a", "\x82\xa0" "a"},
    {"lead byte before a space", "a\x82 b", "b \x82" "a", "b \x82" "a"},
    {"lone lead byte at the end", "ab\x82", "\x82" "ba", "\x82" "ba"},
    {"second byte in the lead range", "\x88\x9f\x88\x9f" "x", "x\x9f\x88\x9f\x88", "x\x88\x9f\x88\x9f"},
    {"one byte", "q", "q", "q"},
    {"empty", "", "", ""},
};

class ReverseTest : public testing::TestWithParam<reverse_case> {};

TEST_P(ReverseTest, InPlace)
{
    const reverse_case &c = GetParam();
    test::guarded_string s(c.text);
    EXPECT_EQ(mbstrrev(s.str()), s.str());
    // The build alone selects the expected column; unlike in the case tests, the DBCS flag plays
    // no part.
    const std::string &expected = test::korean ? c.korean : c.japanese;
    EXPECT_EQ(s.bytes(), expected + '\0') << c.why << ": " << test::show(s.bytes());
}

INSTANTIATE_TEST_SUITE_P(Strings, ReverseTest, testing::ValuesIn(reverse_cases));

}  // namespace
