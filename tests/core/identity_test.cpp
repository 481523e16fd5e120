// Identity of each build, the pass-through functions, and the DBCS flag the
// library decided at load.
#include <gtest/gtest.h>

#include <cstring>

#include "support/api_env.h"
#include "support/guarded.h"
#include "wordloom.h"

TEST(Identity, TypeAndVersion)
{
    EXPECT_EQ(CwExType(), test::korean ? 3 : 0);
    EXPECT_EQ(GetExDllVersion(), test::korean ? 6 : 3);
}

TEST(Identity, GetLanguageWritesOnlyTheName)
{
    char buffer[9];
    std::memset(buffer, 'x', sizeof buffer);
    GetLanguage(buffer);
    if (test::korean)
        EXPECT_EQ(std::string(buffer, 9), std::string("Korean\0xx", 9));
    else
        EXPECT_EQ(std::string(buffer, 9), std::string("\0xxxxxxxx", 9));
}

TEST(Identity, GetLanguageFitsTheDocumentedBufferSize)
{
    test::guarded_buffer buffer(test::korean ? 7 : 1);
    GetLanguage(buffer.data());
    EXPECT_STREQ(buffer.data(), test::korean ? "Korean" : "");
}

TEST(Identity, MbstrconvReturnsItsArgumentUntouched)
{
    char text[] = "\x82\xa0z";
    EXPECT_EQ(mbstrconv(text), text);
    EXPECT_STREQ(text, "\x82\xa0z");
    EXPECT_EQ(mbstrconv(nullptr), nullptr);
}

#if WORDLOOM_TEST_KOREAN
TEST(Identity, KoreanConversionsPassThrough)
{
    char text[] = "\xa4\xa2\x1b$B$\"\x1b(B";
    const std::string before(text, sizeof text);
    EXPECT_EQ(euc2sjis(text), text);
    EXPECT_EQ(jis2sjis(text), text);
    EXPECT_EQ(std::string(text, sizeof text), before);
    EXPECT_EQ(euc2sjis(nullptr), nullptr);
    EXPECT_EQ(jis2sjis(nullptr), nullptr);
}
#endif

// The flag is only visible through behaviour: the Korean build's position
// test sees a lead byte only with it set, and the Japanese build's
// classifiers call a kanji a kanji only with it set.
TEST(Identity, DbcsFlagFollowsTheLocale)
{
    const char kanji[] = "\x88\x9f";
    if (test::korean)
        EXPECT_EQ(is_nth_kanji(0, kanji), test::dbcs_on() ? 0 : 1);
    else
        EXPECT_EQ(kpl_nthctype(0, kanji), test::dbcs_on() ? 5 : 10);
}
