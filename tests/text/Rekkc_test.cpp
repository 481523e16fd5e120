// Rekkc: every question code, forward and backward, with and without the
// sentence limit, the boundary rule and the fold switch.  The answers are
// the same in both builds.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/guarded.h"
#include "wordloom.h"

namespace {

struct question_case {
    const char *why;
    int code, fold, rule, pos, extra;
    std::string text, phrase;
    int expected;
};

const std::string sat = "the cat sat";
const std::string see = "See? the cat";
const std::string dog = "the cat. A dog";
// Full-width capitals C, A, T and small letters c, a, t.
const std::string full_cat = "\x82\x62\x82\x60\x82\x73";
const std::string full_small_cat = "\x82\x83\x82\x81\x82\x94";
const std::string full_small_tac = "\x82\x94\x82\x81\x82\x83";

const question_case question_cases[] = {
    // Forward, whole text.
    {"code 0 finds the phrase", 0, 0, 1, 0, 1, sat, "cat", 1},
    {"code 0 searches from pos + extra - 1", 0, 0, 1, 5, 1, sat, "cat", 0},
    {"code 0 start on the match", 0, 0, 1, 4, 1, sat, "cat", 1},
    {"code 0 has no boundary test", 0, 0, 1, 0, 1, "concatenate", "cat", 1},
    {"code 1 whole word: found is 0", 1, 0, 1, 0, 1, sat, "cat", 0},
    {"code 1 inside a word: not found is 1", 1, 0, 1, 0, 1, "concatenate", "cat", 1},
    {"code 1 goes on after a failed match", 1, 0, 1, 0, 1, "cats cat", "cat", 0},
    {"code 1 rule 2 refuses a letter before", 1, 0, 2, 0, 1, "concat", "cat", 1},
    {"code 1 rule 3 accepts it", 1, 0, 3, 0, 1, "concat", "cat", 0},
    {"code 1 with an unlisted rule never finds", 1, 0, 12, 0, 1, sat, "cat", 1},
    {"code 0 ignores an unlisted rule", 0, 0, 12, 0, 1, sat, "cat", 1},
    // Forward, within the sentence.
    {"code -9 match after the question mark", -9, 0, 1, 0, 1, see, "cat", 0},
    {"code -9 start after the question mark", -9, 0, 1, 5, 1, see, "cat", 1},
    {"code 11 match after the question mark", 11, 0, 1, 0, 1, see, "cat", 1},
    {"code 11 start after the question mark", 11, 0, 1, 5, 1, see, "cat", 0},
    {"code -9 dog after the question mark", -9, 0, 1, 0, 1, "the cat? a dog", "dog", 0},
    {"code -9 boundary test still applies", -9, 0, 1, 0, 1, "concat? no", "cat", 0},
    {"code -9 sees a quote before the start", -9, 0, 1, 7, 1, "say \"a\", then b", "then", 0},
    {"code -9 no quote before the comma", -9, 0, 1, 7, 1, "say  a , then b", "then", 1},
    // Backward, whole text: the phrase is searched as given in the
    // reversed text, the boundary test runs on the text.
    {"code -1 finds cat ending before pos", -1, 0, 1, 8, 0, sat, "tac", 1},
    {"code -1 does not reverse the phrase", -1, 0, 1, 8, 0, sat, "cat", 0},
    {"code 2 found is 0", 2, 0, 1, 8, 0, sat, "tac", 0},
    {"code 2 not found is 1", 2, 0, 1, 8, 0, sat, "cat", 1},
    {"code -1 match must end at pos or before", -1, 0, 1, 5, 0, sat, "tac", 0},
    {"code -1 match ending at pos", -1, 0, 1, 6, 0, sat, "tac", 1},
    {"code -1 goes on after a failed match", -1, 0, 1, 7, 0, "cat cats", "tac", 1},
    {"code -1 boundary test on the text", -1, 0, 1, 7, 0, "xcat cats", "tac", 0},
    // Backward, within the sentence.
    {"code -10 match in the previous sentence", -10, 0, 1, 11, 0, dog, "tac", 0},
    {"code -1 match in the previous sentence", -1, 0, 1, 11, 0, dog, "tac", 1},
    {"code 12 match in the previous sentence", 12, 0, 1, 11, 0, dog, "tac", 1},
    {"code -10 match in the same sentence", -10, 0, 1, 13, 0, dog, "god", 1},
    {"code 12 match in the same sentence", 12, 0, 1, 13, 0, dog, "god", 0},
    {"code -10 skips a period two after another", -10, 0, 1, 4, 0, "cat.a.z", "tac", 1},
    {"code 12 skips a period two after another", 12, 0, 1, 4, 0, "cat.a.z", "tac", 0},
    {"code -10 plain period", -10, 0, 1, 4, 0, "cat.ab.z", "tac", 0},
    // Codes that search nothing give the not-found answer of their sign.
    {"code 3", 3, 0, 1, 0, 1, sat, "cat", 1},
    {"code 10", 10, 0, 1, 0, 1, sat, "cat", 1},
    {"code 13", 13, 0, 1, 0, 1, sat, "cat", 1},
    {"largest code", INT_MAX, 0, 1, 0, 1, sat, "cat", 1},
    {"code -2", -2, 0, 1, 0, 1, sat, "cat", 0},
    {"code -8", -8, 0, 1, 0, 1, sat, "cat", 0},
    {"code -11", -11, 0, 1, 0, 1, sat, "cat", 0},
    {"smallest code", INT_MIN, 0, 1, 0, 1, sat, "cat", 0},
    // Folding full-width capitals in the text only.
    {"fold 1 full-width", 0, 1, 1, 0, 1, full_cat, full_small_cat, 1},
    {"fold 0 full-width", 0, 0, 1, 0, 1, full_cat, full_small_cat, 0},
    {"only fold 1 folds", 0, 2, 1, 0, 1, full_cat, full_small_cat, 0},
    {"ASCII capitals are not folded", 0, 1, 1, 0, 1, "The Cat", "cat", 0},
    {"the phrase is not folded", 0, 1, 1, 0, 1, full_cat, full_cat, 0},
    {"backward keeps double-byte characters whole", -1, 1, 1, 5, 0, full_cat, full_small_tac, 1},
    {"backward without folding", -1, 0, 1, 5, 0, full_cat, full_small_tac, 0},
    // Empty phrase, empty text and starts outside the text.
    {"empty phrase before the end", 0, 0, 1, 0, 1, "abc", "", 1},
    {"empty phrase at the end", 0, 0, 1, 3, 1, "abc", "", 0},
    {"empty text", 0, 0, 1, 0, 1, "", "", 0},
    {"empty phrase backward", -1, 0, 0, 1, 0, "abc", "", 1},
    {"forward start at the end", 1, 0, 0, 3, 1, "abc", "c", 1},
    {"forward start beyond the end", 0, 0, 1, 4, 1, "abc", "c", 0},
    {"forward start before the text", 0, 0, 1, 0, 0, "abc", "a", 0},
    {"forward start far beyond", 0, 0, 1, INT_MAX, INT_MAX, "abc", "a", 0},
    {"backward from the last byte", -1, 0, 0, 2, 0, "abc", "c", 1},
    {"backward pos at the terminator", -1, 0, 0, 3, 0, "abc", "c", 0},
    {"backward pos before the text", 2, 0, 0, -1, 0, "abc", "a", 1},
    {"phrase longer than the text", 0, 0, 0, 0, 1, "ab", "abc", 0},
};

class RekkcTest : public testing::TestWithParam<question_case> {};

TEST_P(RekkcTest, AnswerAndUntouchedStrings)
{
    const question_case &c = GetParam();
    test::guarded_string text(c.text);
    test::guarded_string phrase(c.phrase);
    EXPECT_EQ(Rekkc(c.code, c.fold, c.rule, c.pos, c.extra, text.str(), phrase.str()), c.expected) << c.why;
    EXPECT_EQ(text.bytes(), c.text + '\0') << c.why;
    EXPECT_EQ(phrase.bytes(), c.phrase + '\0') << c.why;
}

INSTANTIATE_TEST_SUITE_P(Questions, RekkcTest, testing::ValuesIn(question_cases));

// Does "cat" occur as a whole word after the start of the text, within the
// first sentence?
TEST(Rekkc, TypicalRequest)
{
    test::guarded_string text("the cat? a dog");
    test::guarded_string cat("cat");
    test::guarded_string dog("dog");
    // The search starts at offset 0 + 1 - 1; the question mark at offset 7
    // bounds it; "cat" at offset 4 has a space before and the question
    // mark after it.
    EXPECT_EQ(Rekkc(-9, 0, 1, 0, 1, text.str(), cat.str()), 1);
    // "dog" occurs only at offset 11, beyond the question mark.
    EXPECT_EQ(Rekkc(-9, 0, 1, 0, 1, text.str(), dog.str()), 0);
    // Without the sentence limit it is found; a positive code answers 0 then.
    EXPECT_EQ(Rekkc(1, 0, 1, 0, 1, text.str(), dog.str()), 0);
    EXPECT_EQ(text.value(), "the cat? a dog");
}

TEST(Rekkc, TextsAtAndBeyondTheWorkingCopySize)
{
    for (std::size_t length : {259u, 260u, 1000u}) {
        SCOPED_TRACE(testing::Message() << length << " bytes");
        const std::string whole = "cat " + std::string(length - 8, '-') + " dog";
        test::guarded_string text(whole);
        test::guarded_string dog("dog");
        test::guarded_string god("god");
        test::guarded_string tac("tac");
        const int last = static_cast<int>(whole.size()) - 1;
        EXPECT_EQ(Rekkc(1, 0, 1, 0, 1, text.str(), dog.str()), 0);
        EXPECT_EQ(Rekkc(0, 0, 1, last - 2, 1, text.str(), dog.str()), 1);
        EXPECT_EQ(Rekkc(-1, 0, 1, last, 0, text.str(), god.str()), 1);
        EXPECT_EQ(Rekkc(-1, 1, 1, last, 0, text.str(), tac.str()), 1);
        EXPECT_EQ(Rekkc(-1, 0, 1, 1, 0, text.str(), tac.str()), 0);
        EXPECT_EQ(text.bytes(), whole + '\0');
    }
}

}  // namespace
