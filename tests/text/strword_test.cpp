// strword: whole sequences across calls, per build and DBCS state, and the
// state a sequence leaves behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/api_env.h"
#include "support/guarded.h"
#include "wordloom.h"

namespace {

using words = std::vector<std::string>;

struct word_case {
    const char *why;
    std::string text;
    words expected;                   // Japanese build, and wherever no override is given
    // With no override, both Korean fields fall back to expected, so a row names only the states
    // that differ. The row for "\x95\x5cx" needs both: flag clear gives "\x95" and "x", flag set
    // gives "\x95\x5c" and "x".
    std::optional<words> korean_off = std::nullopt;  // Korean build, DBCS flag clear
    std::optional<words> korean_on = std::nullopt;   // Korean build, DBCS flag set
};

// Delimiters before a word are skipped and the one after it is cut. "hi  " therefore still has a
// space left after "hi" and yields one empty word before null, while "hi " has nothing left.
// Literals are split after "\xa0" because a hex escape would otherwise swallow the "cd" that
// follows.
const word_case word_cases[] = {
    {"comma and space", "Hello, world", {"Hello", "world"}},
    {"apostrophe between letters", "don't stop", {"don't", "stop"}},
    {"two apostrophes", "rock'n'roll", {"rock'n'roll"}},
    {"apostrophes beside a non-letter", "'quoted' word", {"quoted", "word"}},
    {"apostrophe before the terminator", "it'", {"it"}},
    {"apostrophe after a digit", "9's", {"9", "s"}},
    {"period between digits, final period", "pi is 3.14.", {"pi", "is", "3.14"}},
    {"space between digits", "1 000", {"1 000"}},
    {"punctuation between a digit and a letter", "a1.b", {"a1", "b"}},
    {"hyphens", "well-known a--b", {"well", "known", "a", "b"}},
    {"delimiters only", ", ; ", {""}},
    {"trailing delimiters leave an empty word", "hi  ", {"hi", ""}},
    {"one trailing delimiter leaves none", "hi ", {"hi"}},
    {"control and high bytes are word bytes", "\x01\x7f\xa0\xfd x", {"\x01\x7f\xa0\xfd", "x"}},
    {"double-byte character after word bytes", "ab\x82\xa0" "cd", {"ab\x82\xa0" "cd"}, std::nullopt,
     words{"ab", "\x82\xa0", "cd"}},
    {"double-byte character then space", "\x82\xa0 ab", {"\x82\xa0", "ab"}},
    {"two double-byte characters", "\x82\xa0\x82\xa1", {"\x82\xa0\x82\xa1"}, std::nullopt,
     words{"\x82\xa0", "\x82\xa1"}},
    {"second byte 0x5C", "\x95\x5cx", {"\x95\x5cx"}, words{"\x95", "x"}, words{"\x95\x5c", "x"}},
    {"second byte is an apostrophe", "\x83'x y", {"\x83'x", "y"}, words{"\x83", "x", "y"},
     words{"\x83'", "x", "y"}},
    {"lone lead byte after word bytes", "ab\x82", {"ab\x82"}, std::nullopt, words{"ab", "\x82"}},
    {"lone lead byte", "\x82", {"\x82"}},
    {"empty text", "", {}},
};

// The result refers into c, so c must outlive it. Outside the Korean build the overrides are
// ignored, whatever the DBCS flag says.
const words &expected_words(const word_case &c)
{
    if (test::korean && !test::dbcs_on() && c.korean_off)
        return *c.korean_off;
    if (test::korean && test::dbcs_on() && c.korean_on)
        return *c.korean_on;
    return c.expected;
}

// Leaves no sequence under way.
void end_sequence()
{
    // The array is static because the library may still point into the text after the call
    // returns, and writable because words are cut in place. It can't be empty: in the Korean build
    // an empty text goes on with the old sequence instead of replacing it.
    static char delimiters[] = " ";
    strword(delimiters);
}

class StrwordSequence : public testing::TestWithParam<word_case> {
protected:
    // The sequence is kept by the library, not the fixture, so a test that stops early would
    // otherwise leave the next one a position in text that was local to it.
    void SetUp() override { end_sequence(); }
};

TEST_P(StrwordSequence, WordsThenNull)
{
    const word_case &c = GetParam();
    test::guarded_string s(c.text);
    const words &expected = expected_words(c);
    char *arg = s.str();
    // The text goes in with the first word only; null then asks for the next one. Passing the text
    // again would restart the sequence.
    for (std::size_t i = 0; i < expected.size(); ++i, arg = nullptr) {
        const char *word = strword(arg);
        // This has to be an ASSERT, since the next line builds a std::string from word, which must
        // not be null.
        ASSERT_NE(word, nullptr) << c.why << ", word " << i;
        EXPECT_EQ(std::string(word), expected[i]) << c.why << ", word " << i << ": " << test::show(word);
    }
    EXPECT_EQ(strword(nullptr), nullptr) << c.why;
    // Asking again after the end must give null again, not start over.
    EXPECT_EQ(strword(nullptr), nullptr) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Texts, StrwordSequence, testing::ValuesIn(word_cases));

class Strword : public testing::Test {
protected:
    void SetUp() override { end_sequence(); }
};

TEST_F(Strword, CutsTheTextInPlace)
{
    // Texts with a cut inside are built with an explicit length, as the constructor would
    // otherwise stop at the first '\0'. "Hello\0 world" is 5 + 1 + 6 = 12 bytes: the comma became
    // '\0', the skipped space stayed.
    const struct {
        std::string text, after, korean_on_after;
    } cases[] = {
        {"Hello, world", std::string("Hello\0 world", 12), std::string("Hello\0 world", 12)},
        {"3.14!", std::string("3.14\0", 5), std::string("3.14\0", 5)},
        // The lead byte is cut like a delimiter; the character itself was
        // handed out in the library's buffer.
        {"ab\x82\xa0" "cd", "ab\x82\xa0" "cd", std::string("ab\0\xa0" "cd", 6)},
        // A double-byte word taken from the buffer leaves the space uncut.
        {"\x82\xa0 ab", std::string("\x82\xa0\0ab", 5), "\x82\xa0 ab"},
    };
    for (const auto &c : cases) {
        test::guarded_string s(c.text);
        // Runs the sequence to its end for the cuts alone, so the body is empty.
        for (char *arg = s.str(); strword(arg) != nullptr; arg = nullptr) {
        }
        const std::string &after = test::korean && test::dbcs_on() ? c.korean_on_after : c.after;
        // bytes() includes the terminator, so '\0' is appended to the expected text before
        // comparing.
        EXPECT_EQ(s.bytes(), after + '\0') << test::show(c.text);
    }
}

TEST_F(Strword, EarlierWordsStayValid)
{
    test::guarded_string s("ab\x82\xa0" "cd ef");
    // Pointers are collected, not copies, and read only after the sequence has ended, so a word
    // overwritten by a later call would show up.
    std::vector<const char *> got;
    for (char *arg = s.str(); const char *word = strword(arg); arg = nullptr)
        got.push_back(word);
    const words expected =
        test::korean && test::dbcs_on() ? words{"ab", "cd", "ef"} : words{"ab\x82\xa0" "cd", "ef"};
    // The double-byte word's buffer is reused; every other word is kept.
    std::vector<std::string> kept;
    for (const char *word : got)
        if (std::string(word) != "\x82\xa0")
            kept.push_back(word);
    EXPECT_EQ(kept, expected);
}

TEST_F(Strword, NewTextReplacesTheSequence)
{
    test::guarded_string first("a b c");
    test::guarded_string second("x y");
    EXPECT_STREQ(strword(first.str()), "a");
    EXPECT_STREQ(strword(second.str()), "x");
    // The second text continues with "y"; the "b" and "c" left in the first are gone.
    EXPECT_STREQ(strword(nullptr), "y");
    EXPECT_EQ(strword(nullptr), nullptr);
}

TEST_F(Strword, NewTextDropsAWaitingDoubleByteWord)
{
    test::guarded_string first("ab\x82\xa0");
    test::guarded_string second("z");
    // With the DBCS flag set in the Korean build, the first call meets the double-byte character,
    // returns "ab" and holds the character back for the next call.
    EXPECT_STREQ(strword(first.str()), test::korean && test::dbcs_on() ? "ab" : "ab\x82\xa0");
    EXPECT_STREQ(strword(second.str()), "z");
    // Null here shows that the held character was dropped, not merely put off until after "z".
    EXPECT_EQ(strword(nullptr), nullptr);
}

TEST_F(Strword, EmptyTextGoesOnInTheKoreanBuildOnly)
{
    test::guarded_string text("a b c");
    test::guarded_string empty("");
    EXPECT_STREQ(strword(text.str()), "a");
    // In the Korean build an empty text acts like null and takes the next word. Elsewhere it
    // returns null but leaves the old sequence where it was, so "b" still follows.
    if (test::korean) {
        EXPECT_STREQ(strword(empty.str()), "b");
        EXPECT_STREQ(strword(nullptr), "c");
        EXPECT_EQ(strword(empty.str()), nullptr);
    } else {
        EXPECT_EQ(strword(empty.str()), nullptr);
        EXPECT_STREQ(strword(nullptr), "b");
        EXPECT_STREQ(strword(nullptr), "c");
    }
    EXPECT_EQ(strword(nullptr), nullptr);
}

TEST_F(Strword, EmptyTextHandsOutAWaitingDoubleByteWordInTheKoreanBuild)
{
    if (!(test::korean && test::dbcs_on()))
        GTEST_SKIP() << "only the Korean build with the DBCS flag set holds words back";
    test::guarded_string text("ab\x82\xa0" "c");
    test::guarded_string empty("");
    EXPECT_STREQ(strword(text.str()), "ab");
    // The empty text takes the held character first; the next call then resumes in the text at
    // "c".
    EXPECT_STREQ(strword(empty.str()), "\x82\xa0");
    EXPECT_STREQ(strword(nullptr), "c");
}

TEST_F(Strword, GettokenEndsTheSequence)
{
    test::guarded_string text("a b c");
    char out[16];
    EXPECT_STREQ(strword(text.str()), "a");
    // gettoken gets a different text and its own buffer, yet "b" and "c" are lost, so it also
    // touches the state strword keeps between calls.
    gettoken(0, 0, 0, 0, "x y", out);
    EXPECT_EQ(strword(nullptr), nullptr);
}

}  // namespace
