// parse_filename against a scripted file system: every shape of
// specification in both builds, the drive changes and their undoing, and
// the exact bytes written into the directory buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/variant.h"
#include "path/fake_osfs.h"
#include "support/api_env.h"
#include "support/guarded.h"
#include "wordloom.h"

namespace {

// What an output holds when parse_filename did not write it.
const std::string kept = "(kept)";

// The defaults let a row leave out a zero result and an empty search list. The searches belong
// here, not in the case, because the two builds look up different names for the same
// specification.
struct outcome {
    std::string dir;
    std::string pattern;
    int result = 0;
    std::vector<std::string> searches = {};
};

// Without a japanese outcome the korean one holds for both builds. The selections are shared, so
// both builds must switch drives in the same order.
struct expansion_case {
    const char *why;
    std::string spec;
    outcome korean;
    std::optional<outcome> japanese = {};  // where it differs
    std::vector<int> selections = {};      // drives selected, in order
};

// The rows assume the drives and entries of SetUp, with C: current. "D:" selects 4, reads DATA and
// selects 3 again, hence {4, 3}. A small d gives 0x64 - 0x40 = 0x24, a drive that does not exist;
// the return to 3 is still expected, and the directory is then that of C:. A wildcard that matches
// a directory stays in the path as typed, so "\\S*" gives "C:\\WORK\\S*\\".
const expansion_case expansion_cases[] = {
    // No separator.
    {"empty", "", {"C:\\WORK\\", "*.*"}},
    {"drive", "D:", {"D:\\DATA\\", "*.*"}, {}, {4, 3}},
    {"drive-relative wildcard", "D:*.TXT", {"D:\\DATA\\", "*.TXT"}, {}, {4, 3}},
    {"drive-relative one letter", "D:X", {"D:\\DATA\\", "X"}, {}, {4, 3}},
    {"drive-relative path", "D:SUB\\X.C", {"D:\\DATA\\", "SUB\\X.C"}, {}, {4, 3}},
    {"drive at its root", "E:", {"E:\\", "*.*"}, {}, {5, 3}},
    {"drive whose directory cannot be read", "F:", {"F:\\", "*.*"}, {}, {6, 3}},
    {"small drive letter names no drive", "d:", {"C:\\WORK\\", "*.*"}, outcome{"d:\\WORK\\", "*.*"}, {0x24, 3}},
    {"missing drive", "Q:", {"C:\\WORK\\", "*.*"}, outcome{"Q:\\WORK\\", "*.*"}, {0x11, 3}},
    {"plain name", "FOO.C", {"C:\\WORK\\", "FOO.C"}},
    {"ASCII small letters stay", "foo.c", {"C:\\WORK\\", "foo.c"}},
    {"full-width small letters become capitals", "\x82\x86" "oo", {"C:\\WORK\\", "\x82\x65" "oo"}},
    {"lone colon", ":", {"C:\\WORK\\", ":"}},
    {"colon later in the name", "AB:C", {"C:\\WORK\\", "AB:C"}},
    {"0x5C trail is no separator", "\x95\\X", {"C:\\WORK\\", "\x95\\X"}},

    // One leading backslash: the name is looked up in the current directory.
    {"leading backslash, directory", "\\SUB", {"C:\\WORK\\SUB\\", "*.*", 0, {"SUB"}}},
    {"leading backslash, file", "\\FILE", {"C:\\WORK\\", "FILE", 0, {"FILE"}}},
    {"leading backslash, directory with archive bit", "\\ARCH", {"C:\\WORK\\", "ARCH", 0, {"ARCH"}}},
    {"leading backslash, not found", "\\NONE", {"C:\\WORK\\", kept, 1, {"NONE"}},
     outcome{"C:\\WORK\\", "\\NONE", 1, {"NONE"}}},
    {"leading backslash, wildcard matching a file", "\\*.TXT", {"C:\\WORK\\", "*.TXT", 0, {"*.TXT"}}},
    {"leading backslash, wildcard matching a directory", "\\S*", {"C:\\WORK\\S*\\", "*.*", 0, {"S*"}}},
    {"lone backslash", "\\", {"C:\\WORK\\", kept, 1, {""}}, outcome{"C:\\WORK\\", "\\", 1, {""}}},
    {"extended attributes did not fit", "\\EAS", {"C:\\WORK\\EAS\\", "*.*", 0, {"EAS"}},
     outcome{"C:\\WORK\\", "\\EAS", 1, {"EAS"}}},
    {"directory bit with a high attribute bit", "\\HIGH", {"C:\\WORK\\HIGH\\", "*.*", 0, {"HIGH"}},
     outcome{"C:\\WORK\\", "HIGH", 0, {"HIGH"}}},

    // Paths.
    {"wildcards in the file part need no search", "C:\\SRC\\*.C", {"C:\\SRC\\", "*.C"}},
    {"question mark in a relative path", "SUB\\X?.C", {"SUB\\", "X?.C"}},
    {"path to a directory", "C:\\SRC", {"C:\\SRC\\", "*.*", 0, {"C:\\SRC"}}},
    {"directory with archive bit is no directory", "C:\\ASRC", {"C:\\", "ASRC", 0, {"C:\\ASRC"}}},
    {"path to a file", "C:\\SRC\\MAIN.C", {"C:\\SRC\\", "MAIN.C", 0, {"C:\\SRC\\MAIN.C"}}},
    {"path not found", "C:\\SRC\\NONE.C", {kept, kept, 0, {"C:\\SRC\\NONE.C"}}},
    {"search error with a directory attribute", "C:\\ERR", {kept, kept, 0, {"C:\\ERR"}}},
    {"relative path stays relative", "SUB\\X.C", {"SUB\\", "X.C", 0, {"SUB\\X.C"}}},
    {"separator after a 0x5C trail", "C:\\D\x95\\\\*.C", {"C:\\D\x95\\\\", "*.C"}},
    {"0x5C trail before a wildcard", "C:\\D\x95\\*.C", {"C:\\", "D\x95\\*.C"}},
    {"directory ending in a 0x5C trail", "C:\\D\x95\\", {"C:\\D\x95\\\\", "*.*", 0, {"C:\\D\x95\\"}},
     outcome{"C:\\D\x95\\", "*.*", 0, {"C:\\D\x95\\"}}},

    // Ending in a backslash: the Korean build does not look; the Japanese
    // build looks the whole specification up.
    {"drive path ending in a backslash", "C:\\SRC\\", {"C:\\SRC\\", "*.*"},
     outcome{"C:\\SRC\\", "*.*", 0, {"C:\\SRC\\"}}},
    {"drive root", "C:\\", {"C:\\", "*.*"}, outcome{"C:\\", "*.*", 0, {"C:\\"}}},
    {"relative directory goes under the root", "SUB\\", {"C:\\SUB\\", "*.*"}, outcome{kept, kept, 0, {"SUB\\"}}},
    {"two levels under the root", "A\\B\\", {"C:\\A\\B\\", "*.*"}, outcome{kept, kept, 0, {"A\\B\\"}}},
    {"leading and trailing backslash", "\\SUB\\", {"C:\\WORK\\SUB\\", "*.*"},
     outcome{"\\SUB\\", "", 0, {"\\SUB\\"}}},
};

class FakeFileSystem : public testing::Test {
protected:
    void SetUp() override
    {
        // The fake's state is global, so drives, entries and recorded calls of an earlier test
        // would otherwise carry over. The reset also makes 3 the current drive again.
        test::reset_fake_osfs();
        test::fake_osfs_state &fs = test::fake_osfs();
        // Drive 5 stands at its root, so its text is empty; drive 6 exists and can be selected,
        // but reading its directory fails.
        fs.drives = {{3, "WORK"}, {4, "DATA"}, {5, ""}, {6, std::nullopt}};
        // Names must match exactly as searched, wildcards included: "S*" is a key here, not a
        // pattern. The fake hands out the attribute even with an error, so "C:\\ERR" looks like a
        // directory to code that ignores the result. "EAS" gives an error too, yet its search is
        // open and has to be closed.
        fs.entries = {
            {"SUB", {0, 0x10}},
            {"FILE", {0, 0x20}},
            {"ARCH", {0, 0x30}},
            {"*.TXT", {0, 0x20}},
            {"S*", {0, 0x10}},
            {"EAS", {275, 0x10}},
            {"HIGH", {0, 0x110}},
            {"C:\\", {0, 0x10}},
            {"C:\\SRC", {0, 0x10}},
            {"C:\\SRC\\", {0, 0x10}},
            {"C:\\ASRC", {0, 0x30}},
            {"C:\\SRC\\MAIN.C", {0, 0x20}},
            {"C:\\ERR", {3, 0x10}},
            {"SUB\\X.C", {0, 0x20}},
            {"C:\\D\x95\\", {0, 0x10}},
            {"\\SUB\\", {0, 0x20}},
        };
    }

    void TearDown() override
    {
        // Every search opened is closed.
        EXPECT_EQ(test::fake_osfs().open_searches, 0);
        // A close of a handle that is not open leaves the count of open searches as it was, so a
        // second close of the same handle shows only here.
        EXPECT_EQ(test::fake_osfs().bad_closes, 0);
    }
};

// Taking the fixture as a base gives every row a freshly scripted file system and the check for
// open searches after it.
class ExpansionTest : public FakeFileSystem, public testing::WithParamInterface<expansion_case> {};

TEST_P(ExpansionTest, Outputs)
{
    const expansion_case &c = GetParam();
    // A row without a japanese outcome falls through to the korean one in both builds.
    const outcome &expected = (wl::japanese_build && c.japanese) ? *c.japanese : c.korean;
    char dir[600] = {};
    char pattern[600] = {};
    std::strcpy(dir, kept.c_str());
    std::strcpy(pattern, kept.c_str());
    // The table is const and the call may change letters in its argument, so it gets a copy.
    std::string spec = c.spec;

    EXPECT_EQ(parse_filename(dir, pattern, spec.data()), expected.result);
    EXPECT_EQ(std::string(dir), expected.dir) << test::show(dir);
    EXPECT_EQ(std::string(pattern), expected.pattern) << test::show(pattern);
    // The whole list is compared, so an extra lookup, another order or a different spelling of the
    // name fails the row.
    EXPECT_EQ(test::fake_osfs().searches, expected.searches);
    EXPECT_EQ(test::fake_osfs().selections, c.selections);
    // Whatever drive the specification named, and whether or not it existed, the call must leave
    // C: current.
    EXPECT_EQ(test::fake_osfs().current_drive, 3);
}

INSTANTIATE_TEST_SUITE_P(Specifications, ExpansionTest, testing::ValuesIn(expansion_cases),
                         [](const testing::TestParamInfo<expansion_case> &info) {
                             // Test names may hold only letters, digits and underscores, which
                             // rules out the descriptions in why; the row number is used instead.
                             return "row" + std::to_string(info.index);
                         });

TEST_F(FakeFileSystem, AnotherCurrentDriveIsRestoredAndUsed)
{
    // Set after SetUp has chosen drive 3, so code that always went back to C: instead of the drive
    // it found would fail here.
    test::fake_osfs().current_drive = 4;
    const struct {
        std::string spec, dir, pattern;
    } cases[] = {
        {"", "D:\\DATA\\", "*.*"},
        {"C:", "C:\\WORK\\", "*.*"},
        {"FOO", "D:\\DATA\\", "FOO"},
        {"\\FILE", "D:\\DATA\\", "FILE"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.spec);
        char dir[300] = {}, pattern[300] = {};
        std::string spec = c.spec;
        parse_filename(dir, pattern, spec.data());
        EXPECT_EQ(std::string(dir), c.dir);
        EXPECT_EQ(std::string(pattern), c.pattern);
        EXPECT_EQ(test::fake_osfs().current_drive, 4);
    }
    // The Korean build puts a relative directory under the current drive's root.
    char dir[300] = {}, pattern[300] = {};
    // No entry has this name, so in the Japanese build the lookup fails and dir keeps the zeros it
    // started with, hence the empty string expected below.
    char spec[] = "SUB\\";
    parse_filename(dir, pattern, spec);
    EXPECT_EQ(std::string(dir), wl::korean_build ? "D:\\SUB\\" : "");
}

TEST_F(FakeFileSystem, SpecificationIsUpperCasedInPlace)
{
    char dir[300], pattern[300];
    // The full-width small letters run from 0x82 0x81 to 0x82 0x9A, and capitals lie 0x21 lower:
    // 0x81 becomes 0x60 and 0x9A becomes 0x79. 0x9B is just past the range and stays, as does the
    // ASCII a. The path matches no entry, so the change does not depend on a successful lookup.
    char spec[] = "\x82\x81" "a\x82\x9a\\\x82\x9b";
    parse_filename(dir, pattern, spec);
    EXPECT_EQ(std::string(spec), "\x82\x60" "a\x82\x79\\\x82\x9b");
}

// The directory buffer gets exactly the bytes of each build: the Korean
// build a zero-filled 255-byte field, the Japanese build the text alone.
TEST_F(FakeFileSystem, DirectoryBufferBytes)
{
    // "C:\\WORK\\" takes nine bytes with its terminator; the Korean build is expected to write
    // zeros up to 255, the Japanese build nothing more.
    const auto field = [](const std::string &text) {
        std::string bytes = text + '\0';
        if (wl::korean_build && bytes.size() < 255)
            bytes.resize(255, '\0');
        return bytes;
    };
    // The lengths sit on both sides of two limits. Drive and root take 3 bytes, so 251 makes 254
    // and still fits the Korean build, while 252 makes 255 and leaves only the root. The read
    // accepts 259 bytes plus a terminator, so at 260 the Japanese build is left with the root as
    // well.
    const std::string long_251(251, 'L'), long_252(252, 'L'), long_259(259, 'L'), long_260(260, 'L');
    const struct {
        std::string current, korean, japanese, why;
    } cases[] = {
        {"WORK", "C:\\WORK\\", "C:\\WORK\\", "short"},
        {"", "C:\\", "C:\\", "root"},
        {long_251, "C:\\" + long_251 + "\\", "C:\\" + long_251 + "\\", "text of 254 bytes"},
        {long_252, "C:\\", "C:\\" + long_252 + "\\", "text of 255 bytes"},
        {long_259, "C:\\", "C:\\" + long_259 + "\\", "longest directory the read takes"},
        {long_260, "C:\\", "C:\\", "too long for the read"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        test::fake_osfs().drives[3] = c.current;
        const std::string expected = field(wl::korean_build ? c.korean : c.japanese);
        // The buffer is exactly as long as the expected bytes and starts as 0xEE, so a zero that
        // the call did not write itself shows up as a difference. With 251 letters the closing
        // backslash and the terminator bring it to 256 bytes, and no padding is added.
        test::guarded_buffer dir(expected.size(), 0xEE);
        // Enough for the "*.*" that an empty specification gives.
        char pattern[8];
        char spec[] = "";
        parse_filename(dir.data(), pattern, spec);
        EXPECT_EQ(dir.bytes(), expected);
    }
}

TEST_F(FakeFileSystem, NullSpecificationCountsAsEmptyInTheJapaneseBuild)
{
    // The outputs must be the same as for an empty specification; in the Korean build the call is
    // not made at all.
    if constexpr (wl::japanese_build) {
        char dir[300] = {}, pattern[300] = {};
        EXPECT_EQ(parse_filename(dir, pattern, nullptr), 0);
        EXPECT_STREQ(dir, "C:\\WORK\\");
        EXPECT_STREQ(pattern, "*.*");
    } else {
        GTEST_SKIP() << "a null specification is outside the Korean build's contract";
    }
}

}  // namespace
