// gettoken: the word n words away from an anchor, forward and backward,
// with and without the sentence limit, per build.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "support/api_env.h"
#include "support/guarded.h"
#include "wordloom.h"

namespace {

struct token_case {
    const char *why;
    std::string text;
    int mode, pos, extra, n;
    std::string korean, japanese;
    std::optional<std::string> korean_dbcs = std::nullopt;  // Korean build with the DBCS flag set, where it differs
};

const std::string fox = "the quick brown fox";
const std::string yes = "Is it? Yes it is";
const std::string pi = "pi is 3.14 ok";
const std::string two = "One. Two three";

const token_case token_cases[] = {
    // Anchor inside a word: both builds agree.
    {"word at the anchor", fox, 0, 4, 0, 0, "quick", "quick"},
    {"next word", fox, 0, 4, 0, 1, "brown", "brown"},
    {"second next word", fox, 0, 4, 0, 2, "fox", "fox"},
    {"past the last word", fox, 0, 4, 0, 3, "", ""},
    {"previous word", fox, 0, 4, 0, -1, "the", "the"},
    {"before the first word", fox, 0, 4, 0, -2, "", ""},
    {"anchor on the last byte of a word", fox, 0, 8, 0, 0, "quick", "quick"},
    {"previous word from the first word", "abc def", 0, 1, 0, -1, "", ""},
    // Anchor on a space or the terminator: n = 0 looks ahead in the
    // Korean build and back in the Japanese build.
    {"anchor on a space", fox, 0, 3, 0, 0, "quick", "the"},
    {"anchor on a space, next word", fox, 0, 3, 0, 1, "brown", "quick"},
    {"anchor on a space, previous word", fox, 0, 3, 0, -1, "the", ""},
    {"anchor on the terminator", fox, 0, 19, 0, 0, "", "fox"},
    {"anchor on the terminator, previous word", fox, 0, 19, 0, -1, "fox", "brown"},
    // The scan stops at punctuation inside a number.
    {"anchor on the 3 of 3.14", pi, 0, 6, 0, 0, "3.14", "3"},
    {"anchor on the 4 of 3.14", pi, 0, 9, 0, 0, "14", "3.14"},
    {"anchor on the 4 of 3.14, previous word", pi, 0, 9, 0, -1, "3", "is"},
    {"anchor on the period of 3.14", pi, 0, 7, 0, 0, "14", "3"},
    {"apostrophe before a letter is part of the word", "I don't know", 0, 4, 0, 0, "don't", "don't"},
    // The sentence limit.
    {"sentence: word at the anchor", yes, 1, 7, 0, 0, "Yes", "Yes"},
    {"sentence: next word", yes, 1, 7, 0, 1, "it", "it"},
    {"sentence: previous word lies before the question mark", yes, 1, 7, 0, -1, "", ""},
    {"no sentence limit: previous word", yes, 0, 7, 0, -1, "it", "it"},
    {"sentence: word after the question mark", "Yes it? no", 1, 0, 0, 2, "", ""},
    {"no sentence limit: word after the question mark", "Yes it? no", 0, 0, 0, 2, "no", "no"},
    {"sentence: previous word after a period", two, 1, 9, 0, -1, "Two", "Two"},
    {"sentence: word before the period", two, 1, 9, 0, -2, "", ""},
    {"no sentence limit: word before the period", two, 0, 9, 0, -2, "One", "One"},
    // The Japanese build tests its n = 0 backward word by its length.
    {"sentence: number split by a period", "x 1.5", 1, 4, 0, 0, "5", ""},
    {"number split by a period", "x 1.5", 0, 4, 0, 0, "5", "1.5"},
    {"sentence: word before a mark and two spaces", "a? ", 1, 2, 0, 0, "", "a"},
    // The extra offset moves the Japanese anchor only; the backward
    // sentence bound still comes from pos.
    {"extra offset", fox, 0, 0, 4, 0, "the", "quick"},
    {"sentence bound from pos, not the anchor", "a b? c d", 1, 2, 5, -2, "", "b"},
    // Double-byte words.
    {"double-byte word before the sentence end", "a \x82\xa0? b", 1, 0, 0, 1, "\x82\xa0", "\x82\xa0"},
    {"double-byte word after the sentence end", "a? \x82\xa0", 1, 0, 0, 1, "", ""},
    {"double-byte word, no sentence limit", "a? \x82\xa0", 0, 0, 0, 1, "\x82\xa0", "\x82\xa0"},
    {"word bytes before a double-byte character", "ab\x82\xa0 cd", 0, 0, 0, 0, "ab\x82\xa0", "", "ab"},
    {"double-byte character after word bytes", "ab\x82\xa0 cd", 0, 0, 0, 1, "cd", "\x82\xa0", "\x82\xa0"},
    {"word after a double-byte character", "ab\x82\xa0 cd", 0, 0, 0, 2, "", "cd", "cd"},
    // The Korean build reverses bytes, so a double-byte character
    // counted backward splits when its lead byte is recognised.
    {"double-byte word counted backward", "cd \x82\xa0", 0, 5, 0, -1, "\x82\xa0", "cd", "\xa0"},
    {"double-byte word at the anchor, backward", "cd \x82\xa0", 0, 5, 0, 0, "", "\x82\xa0"},
    // Anchors outside the text and extreme counts.
    {"empty text", "", 0, 0, 0, 0, "", ""},
    {"empty text, next word", "", 1, 0, 0, 1, "", ""},
    {"empty text, previous word", "", 0, 0, 0, -1, "", ""},
    {"pos before the text", "abc", 0, -1, 0, 0, "", ""},
    {"pos beyond the terminator", "abc", 0, 4, 0, -1, "", ""},
    {"anchor beyond the terminator", "abc", 0, 0, 100, 0, "abc", ""},
    {"anchor before the text", "abc", 0, 1, -2, 0, "abc", ""},
    {"largest count", "a b", 0, 0, 0, INT_MAX, "", ""},
    {"smallest count", "a b", 0, 3, 0, INT_MIN, "", ""},
};

std::string expected_token(const token_case &c)
{
    if (test::japanese)
        return c.japanese;
    return test::dbcs_on() && c.korean_dbcs ? *c.korean_dbcs : c.korean;
}

class GettokenTest : public testing::TestWithParam<token_case> {};

TEST_P(GettokenTest, WordAndUntouchedText)
{
    const token_case &c = GetParam();
    test::guarded_string text(c.text);
    // Exactly the size the header tells the caller to give.
    test::guarded_buffer out(WORDLOOM_TOKEN_SIZE(c.text.size()));
    gettoken(c.n, c.mode, c.pos, c.extra, text.str(), out.data());
    EXPECT_EQ(std::string(out.data()), expected_token(c)) << c.why << ": " << test::show(out.data());
    EXPECT_EQ(text.bytes(), c.text + '\0') << c.why;
    EXPECT_EQ(strword(nullptr), nullptr) << c.why << ": strword must not go on in the released copy";
}

INSTANTIATE_TEST_SUITE_P(Texts, GettokenTest, testing::ValuesIn(token_cases));

TEST(Gettoken, TextsAtAndBeyondTheWorkingCopySize)
{
    for (std::size_t length : {10237u, 10238u, 10239u, 20000u}) {
        SCOPED_TRACE(testing::Message() << length << " bytes");
        const std::string whole = "first" + std::string(length - 16, '-') + "penult last";
        test::guarded_string text(whole);
        test::guarded_buffer out(WORDLOOM_TOKEN_SIZE(whole.size()));
        const int end = static_cast<int>(whole.size());
        // The Japanese build's backward cut writes one byte past the
        // terminator of its copy.
        gettoken(test::korean ? -1 : 0, 0, end, 0, text.str(), out.data());
        EXPECT_STREQ(out.data(), "last");
        gettoken(test::korean ? -2 : -1, 1, end, 0, text.str(), out.data());
        EXPECT_STREQ(out.data(), "penult");
        gettoken(1, 1, 0, 0, text.str(), out.data());
        EXPECT_STREQ(out.data(), "penult");
        EXPECT_EQ(text.bytes(), whole + '\0');
    }
}

}  // namespace
