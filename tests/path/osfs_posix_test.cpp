// The POSIX drive and directory services: one drive C: for '/', the
// working directory as its current directory, and the directory search
// with its name conversion, wildcard order and attributes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "path/osfs/osfs.h"
#include "path/temp_tree.h"

namespace {

namespace osfs = wl::osfs;

// Checks the drive and directory services against real files in a temporary tree. Searches go
// through find(), which opens a search, closes it again and hands back the result, the attribute
// and whether a handle was given, so that a test can compare all three. Names without a drive or
// leading backslash are looked up from the working directory, which the tests expect to be the
// tree until they change it. This default mask lets a search return directories as well as files;
// a mask of 0 leaves the directories out.
constexpr std::uint32_t normal_and_directories = osfs::attr_directory;

struct search {
    osfs::result result;
    std::uint32_t attribute;
    bool opened;
};

search find(const std::string &name, std::uint32_t mask = normal_and_directories)
{
    osfs::search_handle handle = osfs::no_search;
    // A marker that is no expected attribute. It is also returned for every failed search, so the
    // tables need not depend on what a failure leaves in the variable.
    std::uint32_t attribute = 0xDEAD;
    const osfs::result result = osfs::find_first(name.c_str(), mask, handle, attribute);
    // Starting from no_search, a changed handle shows that the call opened a search, whatever
    // result it gave.
    const bool opened = handle != osfs::no_search;
    if (opened)
        osfs::find_close(handle);
    return {result, result == osfs::no_error ? attribute : 0xDEAD, opened};
}

TEST(PosixDrives, OnlyDriveC)
{
    EXPECT_EQ(osfs::current_drive(), 3);
    EXPECT_TRUE(osfs::select_drive(3));
    // Drive numbers count from A as 1, so 4 is D and 26 is Z; 36 is what a small d gives when 0x40
    // is taken from its code.
    for (int drive : {-1, 0, 1, 4, 26, 36}) {
        SCOPED_TRACE(drive);
        EXPECT_FALSE(osfs::select_drive(drive));
        EXPECT_EQ(osfs::current_drive(), 3);
    }
}

class PosixTree : public testing::Test {
protected:
    test::temp_tree tree_;
};

TEST_F(PosixTree, CurrentDirectory)
{
    // The text has neither drive nor leading backslash, which is why the root further down reads
    // as an empty string.
    const std::string expected = tree_.dos_path();
    char buffer[260];
    ASSERT_EQ(osfs::query_current_dir(buffer, sizeof buffer), osfs::no_error);
    EXPECT_EQ(std::string(buffer), expected);

    // Exactly the text and its terminator fit; one byte less does not.
    std::string exact(expected.size() + 1, '#');
    EXPECT_EQ(osfs::query_current_dir(exact.data(), exact.size()), osfs::no_error);
    EXPECT_EQ(exact, expected + '\0');
    // This size holds the text but not its terminator, and that already counts as an overflow.
    EXPECT_EQ(osfs::query_current_dir(exact.data(), expected.size()), osfs::error_buffer_overflow);

    tree_.make_dir("a");
    ASSERT_EQ(chdir("a"), 0);
    ASSERT_EQ(osfs::query_current_dir(buffer, sizeof buffer), osfs::no_error);
    EXPECT_EQ(std::string(buffer), expected + "\\a");

    ASSERT_EQ(chdir("/"), 0);
    ASSERT_EQ(osfs::query_current_dir(buffer, sizeof buffer), osfs::no_error);
    EXPECT_EQ(std::string(buffer), "");
}

TEST_F(PosixTree, SearchAttributesAndNames)
{
    tree_.make_dir("sub");
    tree_.make_file("sub/file");
    tree_.make_file("ro");
    chmod("ro", 0444);
    // The backslash here is the second byte of the pair 0x95 0x5C and part of the name on disk. In
    // "\x95\\d\\in" only the later backslash may be turned into a slash.
    tree_.make_dir("\x95\\d");
    tree_.make_dir("\x95\\d/in");
    tree_.make_dir("a1");
    // Brackets are ordinary characters in a pattern. Read as a set, "[a]?" would match the
    // directory a1 and give 0x10 instead of this file's 0x20.
    tree_.make_file("[a]1");
    // A link is judged by its target: this one counts as missing by name and by wildcard, while
    // the next one reports the directory it leads to.
    ASSERT_EQ(symlink("nowhere", "dangling"), 0);
    ASSERT_EQ(symlink("sub", "link"), 0);
    const std::string here = "C:\\" + tree_.dos_path() + "\\";
    // root may write anything
    const std::uint32_t read_only = geteuid() == 0 ? 0x20 : 0x21;

    // The failure code depends on the kind of search: a plain name that is missing gives
    // file_not_found, a wildcard without a match no_more_files, and a wildcard in a missing
    // directory path_not_found.
    const struct {
        std::string name;
        osfs::result result;
        std::uint32_t attribute;
    } cases[] = {
        {"sub", osfs::no_error, 0x10},
        {"sub\\file", osfs::no_error, 0x20},
        {here + "sub\\file", osfs::no_error, 0x20},
        {"C:sub", osfs::no_error, 0x10},
        {"C:\\", osfs::no_error, 0x10},
        {"ro", osfs::no_error, read_only},
        {"link", osfs::no_error, 0x10},
        {"\x95\\d\\in", osfs::no_error, 0x10},
        {here + "\x95\\d", osfs::no_error, 0x10},
        {"missing", osfs::error_file_not_found, 0xDEAD},
        {"dangling", osfs::error_file_not_found, 0xDEAD},
        {"", osfs::error_file_not_found, 0xDEAD},
        {"C:", osfs::error_file_not_found, 0xDEAD},
        {"D:\\", osfs::error_file_not_found, 0xDEAD},
        {std::string(5000, 'x'), osfs::error_file_not_found, 0xDEAD},
        // Wildcards: the first match in byte order decides.
        {"sub\\*", osfs::no_error, 0x20},
        {"?1", osfs::no_error, 0x10},
        {"[a]?", osfs::no_error, 0x20},
        {here + "s*", osfs::no_error, 0x10},
        {"dang*", osfs::error_no_more_files, 0xDEAD},
        {"*.none", osfs::error_no_more_files, 0xDEAD},
        {"nodir\\*", osfs::error_path_not_found, 0xDEAD},
        {"\x95\\d\\*", osfs::no_error, 0x10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.size() > 80 ? "long name" : c.name);
        const search got = find(c.name);
        EXPECT_EQ(got.result, c.result);
        EXPECT_EQ(got.attribute, c.attribute);
        EXPECT_EQ(got.opened, c.result == osfs::no_error);
    }
}

TEST_F(PosixTree, WildcardsSkipDotEntriesAndFollowByteOrder)
{
    // A search does not return the name it found, so the attribute has to tell: for "?" a file
    // means B and a directory b, and for "*.txt" a file means a.txt. The file system must keep b
    // and B apart.
    tree_.make_dir("b");
    tree_.make_file("B");
    tree_.make_file("a.txt");
    tree_.make_dir("b.txt");
    // '.' would come first and is a directory.
    EXPECT_EQ(find("*").attribute, 0x20u);      // "B"
    EXPECT_EQ(find("?").attribute, 0x20u);      // "B" before "b"
    EXPECT_EQ(find("*.txt").attribute, 0x20u);  // "a.txt" before "b.txt"
    EXPECT_EQ(find("b*").attribute, 0x10u);     // "b" before "b.txt"
}

TEST_F(PosixTree, MaskWithoutDirectoriesFindsOnlyFiles)
{
    tree_.make_dir("a");
    tree_.make_file("b");
    EXPECT_EQ(find("a", 0).result, osfs::error_file_not_found);
    EXPECT_EQ(find("b", 0).attribute, 0x20u);
    // The directory a also matches and comes first, so the search has to pass over it and go on to
    // b.
    EXPECT_EQ(find("?", 0).attribute, 0x20u);
}

}  // namespace
