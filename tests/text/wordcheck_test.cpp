// wordcheck: every rule code on spans with letters, digits, apostrophes,
// hyphens, double-byte characters or nothing beside them.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

#include "support/guarded.h"
#include "wordloom.h"

namespace {

// As the table shows, the last digit picks the sides checked for letters and digits: 1 both, 2
// before, 3 after. A leading 1 also refuses an apostrophe after the span, 2 a hyphen, 3 either.
// Rule 0 checks no neighbours.
constexpr std::array<int, 10> listed_rules = {0, 1, 2, 3, 11, 13, 21, 23, 31, 33};
constexpr int unlisted_rules[] = {12, 22, 32, 4, 34, 10, -1, -11, INT_MIN, INT_MAX};

struct span_case {
    const char *why;
    std::string text;
    int pos, len;
    // 1 means refused, 0 accepted. A row with too few values is filled with zeros and would read
    // as accepted, so a new rule needs a column in each row. For "cats", 0, 3 the "s" after the
    // span refuses 1 and 3 but not 2.
    std::array<int, 10> expected;  // in the order of listed_rules
};

//                                                         0  1  2  3 11 13 21 23 31 33
const span_case span_cases[] = {
    {"spaces on both sides", "a cat sat", 2, 3,           {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"letter before, terminator after", "concat", 3, 3,   {0, 1, 1, 0, 1, 0, 1, 0, 1, 0}},
    {"nothing before, letter after", "cats", 0, 3,        {0, 1, 0, 1, 1, 1, 1, 1, 1, 1}},
    {"digit before", "9cat", 1, 3,                        {0, 1, 1, 0, 1, 0, 1, 0, 1, 0}},
    {"digit after", "cat9", 0, 3,                         {0, 1, 0, 1, 1, 1, 1, 1, 1, 1}},
    {"apostrophe after", "the cat's", 4, 3,               {0, 0, 0, 0, 1, 1, 0, 0, 1, 1}},
    {"hyphen after", "well-known", 0, 4,                  {0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
    {"apostrophe before is never refused", "x'cat", 2, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"double-byte character before", "\x82\xa0" "cat", 2, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"double-byte character after", "cat\x82\xa0", 0, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"empty span at the end", "ab", 2, 0,                 {0, 1, 1, 0, 1, 0, 1, 0, 1, 0}},
    {"whole text", "cat", 0, 3,                           {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

class WordcheckTest : public testing::TestWithParam<span_case> {};

TEST_P(WordcheckTest, ListedRules)
{
    const span_case &c = GetParam();
    test::guarded_string s(c.text);
    for (std::size_t i = 0; i < listed_rules.size(); ++i)
        EXPECT_EQ(wordcheck(listed_rules[i], s.str(), c.pos, c.len), c.expected[i])
            << c.why << ", rule " << listed_rules[i];
    // The check must leave the text as it was.
    EXPECT_EQ(s.value(), c.text);
}

TEST_P(WordcheckTest, UnlistedRulesRefuseEverySpan)
{
    const span_case &c = GetParam();
    test::guarded_string s(c.text);
    // Even "a cat sat", which the listed rules all accept, is refused here, so an unknown code
    // does not fall back to rule 0.
    for (int rule : unlisted_rules)
        EXPECT_EQ(wordcheck(rule, s.str(), c.pos, c.len), 1) << c.why << ", rule " << rule;
}

INSTANTIATE_TEST_SUITE_P(Spans, WordcheckTest, testing::ValuesIn(span_cases));

TEST(Wordcheck, SpansOutsideTheTextAreRefused)
{
    test::guarded_string s("ab");
    const struct {
        // Against the two bytes of "ab", {2, 1} and {1, 2} end at 3 and {3, 0} starts past the
        // end. INT_MAX + INT_MAX does not fit in an int, so the bounds can't be checked by a plain
        // int sum.
        int pos, len;
    } spans[] = {{2, 1}, {3, 0}, {1, 2}, {-1, 1}, {0, -1}, {INT_MAX, INT_MAX}, {INT_MIN, 0}};
    // Rule 0 ignores neighbours, so a refusal here comes from the range alone.
    for (const auto &span : spans)
        EXPECT_EQ(wordcheck(0, s.str(), span.pos, span.len), 1) << span.pos << ", " << span.len;
}

}  // namespace
