// The header's named constants against what the exports answer, so that a
// client that uses them gets the library's behaviour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/api_env.h"
#include "support/guarded.h"
#include "wordloom.h"

// Compares the named constants of wordloom.h with what the exported functions return, so a
// constant that drifts from the library fails here. Expected values depend on two things: the
// build, through test::korean, and whether double-byte characters are in use, through
// test::dbcs_on. Most checks are tables of inputs run through one export, with the strings held in
// guarded buffers.
TEST(Constants, BuildIdentity)
{
    EXPECT_EQ(CwExType(), test::korean ? WORDLOOM_EXTYPE_KOREAN : WORDLOOM_EXTYPE_JAPANESE);
    EXPECT_EQ(GetExDllVersion(), test::korean ? WORDLOOM_DLL_VERSION_KOREAN : WORDLOOM_DLL_VERSION_JAPANESE);
    // Checked at compile time: two decimal digits each for minor and patch, so 1.2.3 would be
    // 10203.
    static_assert(WORDLOOM_VERSION_NUMBER ==
                  WORDLOOM_VERSION_MAJOR * 10000 + WORDLOOM_VERSION_MINOR * 100 + WORDLOOM_VERSION_PATCH);
}

TEST(Constants, LanguageSizeHoldsEitherBuildsAnswer)
{
    // The size must cover the longer answer, "Korean" with its terminator, 7 bytes; the other
    // build needs only 1.
    test::guarded_buffer buffer(WORDLOOM_LANGUAGE_SIZE);
    GetLanguage(buffer.data());
    EXPECT_STREQ(buffer.data(), test::korean ? "Korean" : "");
}

TEST(Constants, CharacterTypes)
{
    struct row {
        const char *text;
        int offset;
        int type;  // with double-byte characters in use
        int single_byte_type;
    };
    // A trail byte answers with the type of its pair, as offset 1 of 0x83 0x41 shows. Without
    // double-byte characters most pairs fall to OTHER_DBCS, but 0x82 0x60 stays FULL_ALNUM.
    const std::vector<row> rows = {
        {"a", 0, WORDLOOM_CTYPE_ALNUM, WORDLOOM_CTYPE_ALNUM},
        {"!", 0, WORDLOOM_CTYPE_PUNCT, WORDLOOM_CTYPE_PUNCT},
        {"\xb1", 0, WORDLOOM_CTYPE_HALF_KATAKANA, WORDLOOM_CTYPE_HALF_KATAKANA},
        {"\x83\x41", 1, WORDLOOM_CTYPE_KATAKANA, WORDLOOM_CTYPE_OTHER_DBCS},
        {"\x82\xa0", 0, WORDLOOM_CTYPE_HIRAGANA, WORDLOOM_CTYPE_OTHER_DBCS},
        {"\x88\x9f", 0, WORDLOOM_CTYPE_KANJI, WORDLOOM_CTYPE_OTHER_DBCS},
        {"\x82\x60", 0, WORDLOOM_CTYPE_FULL_ALNUM, WORDLOOM_CTYPE_FULL_ALNUM},
        {"\x81\x40", 0, WORDLOOM_CTYPE_DBCS_SYMBOL, WORDLOOM_CTYPE_OTHER_DBCS},
        {" ", 0, WORDLOOM_CTYPE_OTHER_SINGLE, WORDLOOM_CTYPE_OTHER_SINGLE},
        {"\x88\xa0\x98\x80", 2, WORDLOOM_CTYPE_OTHER_DBCS, WORDLOOM_CTYPE_OTHER_DBCS},
        {"", 0, WORDLOOM_CTYPE_EMPTY, WORDLOOM_CTYPE_EMPTY},
    };
    const char *const names[] = WORDLOOM_CTYPE_NAMES;
    // The names are indexed by type code, so a type added without a name must stop the build.
    static_assert(std::size(names) == WORDLOOM_CTYPE_COUNT);
    for (const row &r : rows) {
        SCOPED_TRACE(test::show(r.text));
        const test::guarded_string text(r.text);
        const int type = kpl_nthctype(r.offset, text.data());
        // The Korean build sees no pairs without double-byte characters.
        if (test::korean && !test::dbcs_on() && std::string(r.text).size() >= 2)
            continue;
        EXPECT_EQ(type, test::dbcs_on() ? r.type : r.single_byte_type);
        ASSERT_GE(type, 0);
        ASSERT_LT(type, WORDLOOM_CTYPE_COUNT);
    }
    EXPECT_STREQ(names[WORDLOOM_CTYPE_KANJI], "kanji");
    EXPECT_STREQ(names[WORDLOOM_CTYPE_EMPTY], "empty string");
}

TEST(Constants, PositionAnswers)
{
    const test::guarded_string text("\x82\xa0");
    // is_nth_kanji answers for the first byte of a pair and is_nth_kanji2 for the second. Neither
    // can say yes unless the build recognises the lead byte, while the no for offset 0 below holds
    // either way.
    if (test::build_sees_lead_bytes()) {
        EXPECT_EQ(is_nth_kanji(0, text.data()), WORDLOOM_YES);
        EXPECT_EQ(is_nth_kanji2(1, text.data()), WORDLOOM_YES);
    }
    EXPECT_EQ(is_nth_kanji2(0, text.data()), WORDLOOM_NO);
}

TEST(Constants, RekkcCodesAndAnswers)
{
    // A row records only whether the phrase occurs under the rule; the answer that stands for this
    // depends on the code and is worked out in the loop. "ca" is at offset 4, yet fails the
    // whole-word rule because "t" follows it. Backward phrases are spelled in reading order, last
    // letter first.
    struct row {
        int code;
        int rule;
        int pos;
        const char *phrase;
        bool occurs;
    };
    // "the cat sat": "cat" is a whole word from offset 4 on; "tac" read
    // backwards ends at offset 6.
    const std::vector<row> rows = {
        {WORDLOOM_REKKC_FORWARD, WORDLOOM_RULE_NONE, 0, "cat", true},
        {WORDLOOM_REKKC_FORWARD_ABSENT, WORDLOOM_RULE_WHOLE_WORD, 0, "cat", true},
        {WORDLOOM_REKKC_FORWARD_ABSENT, WORDLOOM_RULE_WHOLE_WORD, 0, "ca", false},
        {WORDLOOM_REKKC_FORWARD_IN_SENTENCE, WORDLOOM_RULE_WORD_START, 0, "ca", true},
        {WORDLOOM_REKKC_FORWARD_ABSENT_IN_SENTENCE, WORDLOOM_RULE_WORD_END, 0, "at", true},
        {WORDLOOM_REKKC_BACKWARD, WORDLOOM_RULE_WHOLE_WORD, 8, "tac", true},
        {WORDLOOM_REKKC_BACKWARD_ABSENT, WORDLOOM_RULE_WHOLE_WORD, 8, "tac", true},
        {WORDLOOM_REKKC_BACKWARD_IN_SENTENCE, WORDLOOM_RULE_WHOLE_WORD, 8, "god", false},
        {WORDLOOM_REKKC_BACKWARD_ABSENT_IN_SENTENCE, WORDLOOM_RULE_WHOLE_WORD, 8, "god", false},
    };
    const test::guarded_string text("the cat sat");
    for (const row &r : rows) {
        SCOPED_TRACE(r.code);
        const test::guarded_string phrase(r.phrase);
        // The found and not-found answers are macros of the code, so no single pair of values
        // would fit every row.
        const int want = r.occurs ? WORDLOOM_REKKC_FOUND_ANSWER(r.code) : WORDLOOM_REKKC_NOT_FOUND_ANSWER(r.code);
        EXPECT_EQ(Rekkc(r.code, 0, r.rule, r.pos, 1, text.data(), phrase.data()), want);
    }
}

TEST(Constants, WordcheckRules)
{
    // "it's": the span "it" is followed by an apostrophe.
    const test::guarded_string text("it's x-y");
    // The last two arguments are the span's offset and length. The plain whole-word rule lets the
    // apostrophe after "it" end the word; the next rule refuses it.
    EXPECT_EQ(wordcheck(WORDLOOM_RULE_WHOLE_WORD, text.data(), 0, 2), WORDLOOM_YES);
    EXPECT_EQ(wordcheck(WORDLOOM_RULE_WHOLE_WORD_NO_APOSTROPHE, text.data(), 0, 2), WORDLOOM_NO);
    EXPECT_EQ(wordcheck(WORDLOOM_RULE_WORD_END_NO_HYPHEN, text.data(), 5, 1), WORDLOOM_NO);
    EXPECT_EQ(wordcheck(WORDLOOM_RULE_WORD_END_NEITHER, text.data(), 5, 1), WORDLOOM_NO);
    // "y" at offset 7 has a hyphen before it and still passes, so this rule minds a hyphen after
    // the span, not one before. "x" at offset 5 fails above because its hyphen follows.
    EXPECT_EQ(wordcheck(WORDLOOM_RULE_WHOLE_WORD_NEITHER, text.data(), 7, 1), WORDLOOM_YES);
    // "t" at offset 1 has "i" before it, so no word starts there.
    EXPECT_EQ(wordcheck(WORDLOOM_RULE_WORD_START, text.data(), 1, 1), WORDLOOM_NO);
}
