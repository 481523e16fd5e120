// parse_filename through the shipped library on the real file system, in a
// temporary directory tree: one drive C: standing for '/', its current
// directory the working directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>

#include "path/temp_tree.h"
#include "support/api_env.h"
#include "wordloom.h"

namespace {

// Expands specifications on real directories and compares the directory, the pattern and the
// return value. The fixture builds the tree first, then expand() fills both outputs with this
// marker and makes the call, so an output still holding the marker was not written. Each row has
// one expectation per build, and the build under test picks its own.
const std::string kept = "(kept)";

struct expansion {
    std::string dir, pattern;
    int result;
};

expansion expand(const std::string &spec_text)
{
    char dir[1024], pattern[1024];
    std::strcpy(dir, kept.c_str());
    std::strcpy(pattern, kept.c_str());
    // The function takes a writable string and may change letters in it, so it works on a copy and
    // the table stays as written.
    std::string spec = spec_text;
    const int result = parse_filename(dir, pattern, spec.data());
    return {dir, pattern, result};
}

class PosixExpansion : public testing::Test {
protected:
    void SetUp() override
    {
        tree_.make_dir("sub");
        tree_.make_file("file.txt");
        // Directories whose names hold the pair 0x95 0x5C.
        tree_.make_dir("\x95\\d");
        // This name ends in the pair itself, so its last byte looks like a separator without being
        // one.
        tree_.make_dir("d\x95\\");
    }

    test::temp_tree tree_;
};

TEST_F(PosixExpansion, Specifications)
{
    const std::string here = "C:\\" + tree_.dos_path() + "\\";
    // For "D:" there is no such drive, so both builds fall back on the working directory of C:,
    // but the Japanese build keeps the letter D in front. A missing name returns 1 after a leading
    // backslash; with a full path it returns 0 and both outputs stay untouched.
    const struct {
        std::string spec;
        expansion korean, japanese;
    } cases[] = {
        {"", {here, "*.*", 0}, {here, "*.*", 0}},
        {"C:", {here, "*.*", 0}, {here, "*.*", 0}},
        {"D:", {here, "*.*", 0}, {"D:\\" + tree_.dos_path() + "\\", "*.*", 0}},
        {"C:*.txt", {here, "*.txt", 0}, {here, "*.txt", 0}},
        {"\\sub", {here + "sub\\", "*.*", 0}, {here + "sub\\", "*.*", 0}},
        {"\\file.txt", {here, "file.txt", 0}, {here, "file.txt", 0}},
        {"\\missing", {here, kept, 1}, {here, "\\missing", 1}},
        {"\\fi*.txt", {here, "fi*.txt", 0}, {here, "fi*.txt", 0}},
        {"\\s?b", {here + "s?b\\", "*.*", 0}, {here + "s?b\\", "*.*", 0}},
        {"\\\x95\\d", {here + "\x95\\d\\", "*.*", 0}, {here + "\x95\\d\\", "*.*", 0}},
        {here + "sub", {here + "sub\\", "*.*", 0}, {here + "sub\\", "*.*", 0}},
        {here + "file.txt", {here, "file.txt", 0}, {here, "file.txt", 0}},
        {here + "missing", {kept, kept, 0}, {kept, kept, 0}},
        {"sub\\*.c", {"sub\\", "*.c", 0}, {"sub\\", "*.c", 0}},
        {here + "\x95\\d", {here + "\x95\\d\\", "*.*", 0}, {here + "\x95\\d\\", "*.*", 0}},
        // The Japanese build adds no backslash after a 0x5C trail.
        {here + "d\x95\\", {here + "d\x95\\\\", "*.*", 0}, {here + "d\x95\\", "*.*", 0}},
        {"C:\\", {"C:\\", "*.*", 0}, {"C:\\", "*.*", 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(test::show(c.spec));
        const expansion &expected = test::korean ? c.korean : c.japanese;
        const expansion got = expand(c.spec);
        EXPECT_EQ(got.dir, expected.dir) << test::show(got.dir);
        EXPECT_EQ(got.pattern, expected.pattern) << test::show(got.pattern);
        EXPECT_EQ(got.result, expected.result);
    }
}

TEST_F(PosixExpansion, RootAsWorkingDirectory)
{
    // The current directory is now an empty text, and the result must have one backslash after the
    // drive, not two.
    ASSERT_EQ(chdir("/"), 0);
    const expansion got = expand("");
    EXPECT_EQ(got.dir, "C:\\");
    EXPECT_EQ(got.pattern, "*.*");
}

}  // namespace
