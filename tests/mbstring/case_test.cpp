// mbstrupr and mbstrlwr: ASCII letters change, double-byte characters the
// build recognises do not, and nothing past the terminator is touched.
#include <gtest/gtest.h>

#include <string>

#include "support/api_env.h"
#include "support/guarded.h"
#include "wordloom.h"

namespace {

struct case_case {
    const char *why;
    std::string text;
    std::string upper;  // where the build recognises lead bytes
    std::string lower;
    // Without lead recognition each byte is cased on its own. In 0x83 'a' 'a' the first 'a' is
    // normally a trail byte, so upper gives 0x83 'a' 'A', but bytewise it is 0x83 'A' 'A'.
    std::string upper_bytewise;  // Korean build with the DBCS flag clear
    std::string lower_bytewise;
};

// Literals are split after a hex escape where the next character is a hex digit: "\x83aa" unsplit
// would read as one oversized escape.
const case_case case_cases[] = {
    {"ASCII", "Abc1z", "ABC1Z", "abc1z", "ABC1Z", "abc1z"},
    {"bytes beside the letter ranges", "@[`{AZaz", "@[`{AZAZ", "@[`{azaz", "@[`{AZAZ", "@[`{azaz"},
    {"trail byte in the small-letter range", "\x83" "aa", "\x83" "aA", "\x83" "aa", "\x83" "AA", "\x83" "aa"},
    {"trail byte in the capital range", "\x83" "AA", "\x83" "AA", "\x83" "Aa", "\x83" "AA", "\x83" "aa"},
    {"full-width letters stay", "\x82\x61\x82\x81", "\x82\x61\x82\x81", "\x82\x61\x82\x81", "\x82\x41\x82\x81",
     "\x82\x61\x82\x81"},
    {"second byte in the lead range", "\x88\x9f" "a", "\x88\x9f" "A", "\x88\x9f" "a", "\x88\x9f" "A",
     "\x88\x9f" "a"},
    {"lone lead byte before the terminator", "ab\x82", "AB\x82", "ab\x82", "AB\x82", "ab\x82"},
    {"empty", "", "", "", "", ""},
};

class CaseTest : public testing::TestWithParam<case_case> {};

TEST_P(CaseTest, Upper)
{
    const case_case &c = GetParam();
    test::guarded_string s(c.text);
    EXPECT_EQ(mbstrupr(s.str()), s.str());
    const std::string &expected = test::build_sees_lead_bytes() ? c.upper : c.upper_bytewise;
    // The terminator is part of the comparison, so a conversion that overwrote it would fail even
    // with the right letters.
    EXPECT_EQ(s.bytes(), expected + '\0') << c.why << ": " << test::show(s.bytes());
}

TEST_P(CaseTest, Lower)
{
    const case_case &c = GetParam();
    test::guarded_string s(c.text);
    EXPECT_EQ(mbstrlwr(s.str()), s.str());
    const std::string &expected = test::build_sees_lead_bytes() ? c.lower : c.lower_bytewise;
    EXPECT_EQ(s.bytes(), expected + '\0') << c.why << ": " << test::show(s.bytes());
}

INSTANTIATE_TEST_SUITE_P(Strings, CaseTest, testing::ValuesIn(case_cases));

TEST(Case, BytesAfterTheTerminatorStayUntouched)
{
    char buffer[] = "ab\0cd";
    mbstrupr(buffer);
    // The explicit length 6 takes in the embedded zero, "cd" and the literal's own terminator.
    // Built from the pointer alone, the string would stop at the first zero and hide a change to
    // "cd".
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string("AB\0cd", 6));
    // A walk that paired 0x82 with the terminator would step over the end and turn 'z' into 'Z'.
    // The lead byte has to count as a single byte here, so that the zero still ends the string.
    char lone_lead[] = "a\x82\0z";
    mbstrupr(lone_lead);
    EXPECT_EQ(std::string(lone_lead, sizeof lone_lead), std::string("A\x82\0z", 5));
}

}  // namespace
