// The DBCS flag is decided once, while the library loads, from the locale
// the environment names.  Each case loads a library afresh in a child
// process with its own locale variables and reads the decision back.
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct locale_case {
    const char *why;
    const char *lc_all;  // null: unset
    const char *lc_ctype;
    const char *lang;
    bool dbcs;
};

const locale_case locale_cases[] = {
    {"nothing set is the C locale", nullptr, nullptr, nullptr, false},
    {"LANG with Shift-JIS", nullptr, nullptr, "ja_JP.SJIS", true},
    {"LC_ALL wins over LANG", "C", nullptr, "ja_JP.SJIS", false},
    {"LC_ALL wins over LC_CTYPE", "ja_JP.SJIS", "C.UTF-8", nullptr, true},
    {"LC_CTYPE wins over LANG", nullptr, "ko_KR.EUC-KR", "C", true},
    {"an empty LC_ALL counts as unset", "", "ja_JP.SJIS", "C", true},
    {"an empty LC_CTYPE counts as unset", nullptr, "", "ja_JP.SJIS", true},
    {"an installed UTF-8 locale", nullptr, nullptr, "C.UTF-8", false},
    {"a UTF-8 name", nullptr, nullptr, "ja_JP.UTF-8", false},
    {"codeset aliases", nullptr, nullptr, "ja_JP.Shift_JIS", true},
    {"codeset case and modifier", nullptr, nullptr, "ja_JP.sjis@euro", true},
    {"CP932", nullptr, nullptr, "ja_JP.CP932", true},
    {"EUC-JP", nullptr, nullptr, "ja_JP.eucJP", true},
    {"Big5-HKSCS", nullptr, nullptr, "zh_HK.Big5-HKSCS", true},
    {"GB18030", nullptr, nullptr, "zh_CN.GB18030", true},
    {"a single-byte set", nullptr, nullptr, "de_DE.ISO-8859-1", false},
    {"POSIX", "POSIX", nullptr, nullptr, false},
    {"no codeset in the name", nullptr, nullptr, "xx_YY", false},
    {"an unparseable name", nullptr, nullptr, ".", false},
};

void set_or_unset(const char *name, const char *value)
{
    if (value == nullptr)
        unsetenv(name);
    else
        setenv(name, value, 1);
}

// What the freshly loaded library decided: the Korean build's position test
// sees a lead byte only with the flag set; the Japanese build's classifier
// calls 0x88 0x9F a kanji only with it set.
int probe(void *library, bool korean)
{
    const char kanji[] = "\x88\x9f";
    if (korean) {
        auto is_nth_kanji = reinterpret_cast<int (*)(int, const char *)>(dlsym(library, "is_nth_kanji"));
        return is_nth_kanji(0, kanji) == 0 ? 1 : 0;
    }
    auto kpl_nthctype = reinterpret_cast<int (*)(int, const char *)>(dlsym(library, "kpl_nthctype"));
    return kpl_nthctype(0, kanji) == 5 ? 1 : 0;
}

// Exit status of the child: 0 or 1 for the decision, 2 for a load failure,
// 3 when the decision changed after the environment did.
int decision_in_child(const char *path, bool korean, const locale_case &c)
{
    const pid_t pid = fork();
    if (pid == 0) {
        set_or_unset("LC_ALL", c.lc_all);
        set_or_unset("LC_CTYPE", c.lc_ctype);
        set_or_unset("LANG", c.lang);
        void *library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            _exit(2);
        const int decided = probe(library, korean);
        setenv("LC_ALL", decided ? "C" : "ja_JP.SJIS", 1);
        _exit(probe(library, korean) == decided ? decided : 3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class LoadTest : public testing::TestWithParam<locale_case> {};

TEST_P(LoadTest, KoreanBuild)
{
    EXPECT_EQ(decision_in_child(WORDLOOM_KO_PATH, true, GetParam()), GetParam().dbcs ? 1 : 0) << GetParam().why;
}

TEST_P(LoadTest, JapaneseBuild)
{
    EXPECT_EQ(decision_in_child(WORDLOOM_JA_PATH, false, GetParam()), GetParam().dbcs ? 1 : 0) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(Locales, LoadTest, testing::ValuesIn(locale_cases));

}  // namespace
