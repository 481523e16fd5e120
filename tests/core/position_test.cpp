// is_nth_kanji and is_nth_kanji2 at every offset of short strings, plus
// offsets before and beyond them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/api_env.h"
#include "support/guarded.h"
#include "wordloom.h"

namespace {

// D = 0x88 0x9F: a kanji whose second byte lies in the lead range.
#define D "\x88\x9f"

struct position_case {
    const char *why;
    std::string text;
    // Answers at offsets 0..length where lead bytes are recognised; where
    // they are not (Korean build, DBCS flag clear) every answer is 1.
    std::vector<int> first;
    std::vector<int> second;
};

const position_case position_cases[] = {
    {"double-byte between single bytes", "a" D "b", {1, 0, 1, 1, 1}, {1, 1, 0, 1, 1}},
    {"second byte in the lead range", D D, {0, 1, 0, 1, 1}, {1, 0, 1, 0, 1}},
    {"letters are never second bytes", "AB", {1, 1, 1}, {1, 1, 1}},
    {"lone lead byte before the terminator", "a\x82", {1, 0, 1}, {1, 1, 1}},
    {"lead byte before a non-trail byte", "\x83 x", {0, 1, 1, 1}, {1, 1, 1, 1}},
    {"lead byte before 0x7F", "\x83\x7f", {0, 1, 1}, {1, 1, 1}},
    {"bytes that are never lead bytes", "\x80\xa0\xdf\xfd\xff", {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},
    {"half-width katakana then kanji", "\xb1" D, {1, 0, 1, 1}, {1, 1, 0, 1}},
    {"lead bytes 0x81 and 0xFC with trail 0x40 and 0xFC", "\x81\x40\xfc\xfc", {0, 1, 0, 1, 1}, {1, 0, 1, 0, 1}},
    {"empty string", "", {1}, {1}},
};

class PositionTest : public testing::TestWithParam<position_case> {};

TEST_P(PositionTest, EveryOffset)
{
    const position_case &c = GetParam();
    test::guarded_string s(c.text);
    for (int n = 0; n <= static_cast<int>(c.text.size()); ++n) {
        SCOPED_TRACE(testing::Message() << c.why << ", offset " << n);
        const bool seen = test::build_sees_lead_bytes();
        EXPECT_EQ(is_nth_kanji(n, s.str()), seen ? c.first[n] : 1);
        EXPECT_EQ(is_nth_kanji2(n, s.str()), seen ? c.second[n] : 1);
    }
}

TEST_P(PositionTest, OffsetsOutsideTheStringAnswerNo)
{
    const position_case &c = GetParam();
    test::guarded_string s(c.text);
    for (int n : {-2, -1, static_cast<int>(c.text.size()) + 1, 100, 1 << 30}) {
        SCOPED_TRACE(testing::Message() << c.why << ", offset " << n);
        EXPECT_EQ(is_nth_kanji(n, s.str()), 1);
        EXPECT_EQ(is_nth_kanji2(n, s.str()), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Strings, PositionTest, testing::ValuesIn(position_cases));

}  // namespace
