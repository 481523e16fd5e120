// kpl_nthctype at every offset, in the three states that give different
// answers: DBCS flag set (both builds agree), Japanese build with it clear,
// Korean build with it clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/api_env.h"
#include "support/guarded.h"
#include "wordloom.h"

namespace {

// Holds one string with the type code expected at each of its offsets, in one list per state of
// build and DBCS flag. expected_types picks the list for the running state, and the parameterised
// tests run every string through kpl_nthctype inside and outside its bounds. The empty string has
// a test of its own because it answers 11 where other strings give 9.
struct ctype_case {
    std::string text;
    // Type codes at offsets 0..length-1; the terminator's offset always gives 9.
    std::vector<int> dbcs_on;
    std::vector<int> japanese_dbcs_off;
    std::vector<int> korean_dbcs_off;
};

// The Korean list with the flag clear types each byte alone: 0x82 0x4F gives 9 and 0, since 0x4F
// is the letter O. In the other two lists a pair shares one type, but 0x83 0x7F gives 10 and 9, as
// 0x7F is no trail byte.
const ctype_case ctype_cases[] = {
    {"Aa1! \t\x7f_@", {0, 0, 0, 1, 9, 9, 9, 1, 1}, {0, 0, 0, 1, 9, 9, 9, 1, 1}, {0, 0, 0, 1, 9, 9, 9, 1, 1}},
    {"\xa1\xa5\xa6\xdf\xa0\x80\xfd\xff", {1, 1, 2, 2, 9, 9, 9, 9}, {1, 1, 2, 2, 9, 9, 9, 9}, {1, 1, 2, 2, 9, 9, 9, 9}},
    {"\x88\x9f", {5, 5}, {10, 10}, {9, 9}},
    {"\x82\xa0", {4, 4}, {10, 10}, {9, 9}},
    {"\x81\x5b", {3, 3}, {3, 3}, {9, 1}},
    {"\x83\x40", {3, 3}, {10, 10}, {9, 1}},
    {"\x82\x60", {6, 6}, {6, 6}, {9, 1}},
    {"\x81\x40", {7, 7}, {10, 10}, {9, 1}},
    {"\x82\x4f\x82\x94\x82\x95", {6, 6, 6, 6, 7, 7}, {6, 6, 6, 6, 10, 10}, {9, 0, 9, 9, 9, 9}},
    {"\x98\x73\x98\x9f\xea\x9e\xea\x9f",
     {10, 10, 5, 5, 5, 5, 10, 10},
     {10, 10, 10, 10, 10, 10, 10, 10},
     {9, 0, 9, 9, 9, 9, 9, 9}},
    {"\x83\x7f", {10, 9}, {10, 9}, {9, 9}},
    {"\x82\x7f", {6, 9}, {6, 9}, {9, 9}},
    {"\x82 x", {10, 9, 0}, {10, 9, 0}, {9, 9, 0}},
    {"A\x82", {0, 10}, {0, 10}, {0, 9}},
    {"xA", {0, 0}, {0, 0}, {0, 0}},
    {"\x83\x96\x83\x97\x82\xf1\x82\xf2",
     {3, 3, 7, 7, 4, 4, 7, 7},
     {10, 10, 10, 10, 10, 10, 10, 10},
     {9, 9, 9, 9, 9, 9, 9, 9}},
};

// The build matters only with the flag clear. The result refers into c, which must outlive it.
const std::vector<int> &expected_types(const ctype_case &c)
{
    if (test::dbcs_on())
        return c.dbcs_on;
    return test::korean ? c.korean_dbcs_off : c.japanese_dbcs_off;
}

class CtypeTest : public testing::TestWithParam<ctype_case> {};

TEST_P(CtypeTest, EveryOffset)
{
    const ctype_case &c = GetParam();
    test::guarded_string s(c.text);
    const std::vector<int> &expected = expected_types(c);
    // Must stop the test here: the loop indexes expected by text offset, and a short list would be
    // read past its end.
    ASSERT_EQ(expected.size(), c.text.size());
    for (int n = 0; n < static_cast<int>(c.text.size()); ++n)
        EXPECT_EQ(kpl_nthctype(n, s.str()), expected[n]) << test::show(c.text) << " at offset " << n;
    EXPECT_EQ(kpl_nthctype(static_cast<int>(c.text.size()), s.str()), 9) << "terminator";
}

// Outside a non-empty string nothing is read, and the answer is 9.
TEST_P(CtypeTest, OffsetsOutsideTheString)
{
    const ctype_case &c = GetParam();
    test::guarded_string s(c.text);
    // Starts one past the terminator, whose own offset is covered by the test above.
    for (int n : {-2, -1, static_cast<int>(c.text.size()) + 1, 1 << 30})
        EXPECT_EQ(kpl_nthctype(n, s.str()), 9) << test::show(c.text) << " at offset " << n;
}

// Both parameterised tests take every row, so a row with empty text would fail them.
INSTANTIATE_TEST_SUITE_P(Strings, CtypeTest, testing::ValuesIn(ctype_cases));

TEST(Ctype, EmptyStringIsElevenAtAnyOffset)
{
    test::guarded_string s("");
    // Emptiness outweighs the offset: even -1 gives 11 here, though it gives 9 for a non-empty
    // string.
    for (int n : {0, 5, -1})
        EXPECT_EQ(kpl_nthctype(n, s.str()), 11) << "offset " << n;
}

}  // namespace
