// GetFilename, GetDirectory and GetExtension: where a path splits, what is
// upper-cased, and when the extension buffer is left alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/api_env.h"
#include "support/guarded.h"
#include "wordloom.h"

namespace {

// What the three functions are expected to write for one path. An empty ext differs from nullopt:
// "name." expects an empty string to be written, "makefile" expects no write at all.
struct parts {
    std::string name;
    std::string dir;
    std::optional<std::string> ext;  // nullopt: ext is left as it was
};

struct split_case {
    const char *why;
    std::string path;
    parts expected;                 // where the build's mbstrupr sees lead bytes
    std::optional<parts> bytewise;  // Korean build with the DBCS flag clear, where it differs
};

// The directory has 304 bytes and the name 294, so each part alone exceeds 263. Both stand before
// split_cases because globals in one file are initialised in order and the table copies them.
const std::string deep_dir = "c:\\" + std::string(300, 'd') + "\\";
const std::string long_name = std::string(290, 'f') + ".ext";

const split_case split_cases[] = {
    {"drive, directory, name", "c:\\dir\\file.txt", {"FILE.TXT", "C:\\DIR\\", "TXT"}, {}},
    {"a drive prefix stays in the name", "c:readme.doc", {"C:README.DOC", "", "DOC"}, {}},
    {"ends in a backslash", "C:\\DIR\\", {"", "C:\\DIR\\", {}}, {}},
    {"only a leading backslash", "\\file", {"FILE", "\\", {}}, {}},
    {"last dot wins", "a.b.c", {"A.B.C", "", "C"}, {}},
    {"ends in a dot", "name.", {"NAME.", "", ""}, {}},
    {"leading dot", ".profile", {".PROFILE", "", {}}, {}},
    {"leading dot with a second dot", "dir\\.a.b", {".A.B", "DIR\\", {}}, {}},
    {"no dot", "makefile", {"MAKEFILE", "", {}}, {}},
    {"a dot in the directory only", "C:\\DIR.X\\FILE", {"FILE", "C:\\DIR.X\\", {}}, {}},
    {"0x5C trail inside a directory name", "C:\\\x95\\\\a.txt", {"A.TXT", "C:\\\x95\\\\", "TXT"}, {}},
    {"0x5C trail is no separator", "ab\x83\\cd", {"AB\x83\\CD", "", {}}, {}},
    {"trail bytes in the letter range", "\x83" "a\\x\x83" "a.\x83" "b",
     {"X\x83" "a.\x83" "b", "\x83" "a\\", "\x83" "b"},
     parts{"X\x83" "A.\x83" "B", "\x83" "A\\", "\x83" "B"}},
    {"full-width capital", "\x82\x61\\\x82\x61", {"\x82\x61", "\x82\x61\\", {}}, parts{"\x82\x41", "\x82\x41\\", {}}},
    {"a lead byte pairs with a dot", "\x82.txt", {"\x82.TXT", "", "TXT"}, {}},
    {"lone lead byte at the end", "a\\b\x82", {"B\x82", "A\\", {}}, {}},
    {"lone lead byte after a backslash", "a.b\\\x82", {"\x82", "A.B\\", {}}, {}},
    {"empty", "", {"", "", {}}, {}},
    {"beyond the 263-byte copy", deep_dir + long_name,
     {std::string(290, 'F') + ".EXT", "C:\\" + std::string(300, 'D') + "\\", "EXT"}, {}},
};

class SplitTest : public testing::TestWithParam<split_case> {
protected:
    // A row without a byte-wise variant uses the common answer in either build, since both ways of
    // upper-casing agree there.
    const parts &expected() const
    {
        const split_case &c = GetParam();
        return (!test::build_sees_lead_bytes() && c.bytewise) ? *c.bytewise : c.expected;
    }
};

TEST_P(SplitTest, Filename)
{
    test::guarded_string path(GetParam().path);
    // Room for exactly the name and its terminator, so the comparison of bytes() covers the whole
    // buffer.
    test::guarded_buffer name(expected().name.size() + 1);
    GetFilename(path.str(), name.data());
    EXPECT_EQ(name.bytes(), expected().name + '\0') << test::show(name.bytes());
    // The result is upper-cased, but the caller's path must keep its own case.
    EXPECT_EQ(path.value(), GetParam().path);
}

TEST_P(SplitTest, Directory)
{
    test::guarded_string path(GetParam().path);
    test::guarded_buffer dir(expected().dir.size() + 1);
    GetDirectory(path.str(), dir.data());
    EXPECT_EQ(dir.bytes(), expected().dir + '\0') << test::show(dir.bytes());
    EXPECT_EQ(path.value(), GetParam().path);
}

TEST_P(SplitTest, Extension)
{
    test::guarded_string path(GetParam().path);
    const std::string before = "untouched";
    const std::optional<std::string> &ext = expected().ext;
    // Exactly the size of what is written; the old contents when nothing is.
    test::guarded_string out(ext ? std::string(ext->size(), 'x') : before);
    GetExtension(path.str(), out.str());
    // For "TXT" the buffer starts as "xxx" and must end as "TXT" with its terminator; for a
    // nullopt row it must still hold "untouched".
    EXPECT_EQ(out.bytes(), (ext ? *ext : before) + '\0') << test::show(out.bytes());
    EXPECT_EQ(path.value(), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Paths, SplitTest, testing::ValuesIn(split_cases));

// The header's sizes hold the longest part each can write: the whole path.
TEST(SplitSizes, WholePathFitsTheHeadersSize)
{
    // Without a backslash the whole path is the name, and with one at the end it is all directory.
    // The extension stays two bytes short of its path, 300 of 302, because a name that starts with
    // a dot gets no extension written.
    const std::string name = "longname" + std::string(300, 'x');
    const std::string dir = "d\\" + std::string(300, 'y') + "\\";
    const std::string ext = "a." + std::string(300, 'z');
    struct row {
        void (*split)(const char *, char *);
        // Refers to the strings above, which outlive the rows.
        const std::string &path;
        std::size_t size;
        std::string part;
    };
    const row rows[] = {
        {GetFilename, name, WORDLOOM_FILENAME_SIZE(name.size()), "LONGNAME" + std::string(300, 'X')},
        {GetDirectory, dir, WORDLOOM_DIRECTORY_SIZE(dir.size()), "D\\" + std::string(300, 'Y') + "\\"},
        {GetExtension, ext, WORDLOOM_EXTENSION_SIZE(ext.size()), std::string(300, 'Z')},
    };
    for (const row &r : rows) {
        test::guarded_string path(r.path);
        test::guarded_buffer out(r.size);
        r.split(path.str(), out.data());
        // Compares up to the terminator, as the header's size may exceed what the part needs.
        EXPECT_EQ(std::string(out.data()), r.part);
    }
}

}  // namespace
