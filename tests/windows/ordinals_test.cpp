// Each DLL exports every name of the module definition under its ordinal:
// resolving by ordinal and by name gives the same function.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct export_entry {
    const char *name;
    int ordinal;
};

// The included file supplies the initialisers, each a name and then its ordinal, in the member
// order of export_entry.
const export_entry exports[] = {
#include "export_table.inc"
};

// ASSERT_NE returns from the function it stands in, which must therefore return void; a DLL that
// fails to load ends this call before the null module is used.
void check_dll(const char *dll)
{
    HMODULE module = LoadLibraryA(dll);
    ASSERT_NE(module, nullptr) << dll;
    for (const export_entry &e : exports) {
        const FARPROC by_name = GetProcAddress(module, e.name);
        const FARPROC by_ordinal = GetProcAddress(module, MAKEINTRESOURCEA(e.ordinal));
        // Two failed look-ups would compare equal below, so the name is checked for null on its
        // own.
        EXPECT_NE(by_name, nullptr) << dll << ": " << e.name;
        EXPECT_EQ(by_name, by_ordinal) << dll << ": " << e.name << " @" << e.ordinal;
    }
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(34)), nullptr) << dll << " exports an ordinal past 33";
    FreeLibrary(module);
}

TEST(Ordinals, KoreanBuild) { check_dll("wordloom-ko.dll"); }
TEST(Ordinals, JapaneseBuild) { check_dll("wordloom-ja.dll"); }

TEST(Ordinals, TheTwoBuildsAnswerTheirOwnIdentity)
{
    for (const auto &[dll, type] : {std::pair{"wordloom-ko.dll", 3}, std::pair{"wordloom-ja.dll", 0}}) {
        HMODULE module = LoadLibraryA(dll);
        ASSERT_NE(module, nullptr) << dll;
        // GetProcAddress returns a generic FARPROC; going through void * keeps compilers from
        // warning about a cast between unlike function types.
        auto cw_ex_type =
            reinterpret_cast<int (*)()>(reinterpret_cast<void *>(GetProcAddress(module, MAKEINTRESOURCEA(1))));
        ASSERT_NE(cw_ex_type, nullptr);
        EXPECT_EQ(cw_ex_type(), type) << dll;
        FreeLibrary(module);
    }
}

}  // namespace
