// parse_filename on Windows, where drives, per-drive current directories
// and the directory attribute bits are the real ones.
#include <direct.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/api_env.h"
#include "wordloom.h"

namespace {

// A scratch directory with a subdirectory, a file and a directory that
// also carries the archive bit, made the current directory for each test.
class WindowsTree : public testing::Test {
protected:
    // Everything is made through absolute paths under root_, and the current directory changes
    // last.
    void SetUp() override
    {
        char temp[MAX_PATH];
        ASSERT_NE(GetTempPathA(sizeof temp, temp), 0u);
        // GetTempPathA returns a path that ends in a backslash, so the name is joined directly.
        // The process id keeps test programs that run at the same time apart, and CreateDirectoryA
        // fails on an existing name, so no test starts among leftovers.
        root_ = std::string(temp) + "wordloom-" + std::to_string(GetCurrentProcessId());
        ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA((root_ + "\\SUB").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA((root_ + "\\ARCH").c_str(), nullptr));
        // 0x10 for a directory and 0x20 for archive make 0x30, the value the ARCH row below
        // depends on.
        ASSERT_TRUE(SetFileAttributesA((root_ + "\\ARCH").c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE));
        HANDLE file = CreateFileA((root_ + "\\FILE.TXT").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_ARCHIVE, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
        char saved[MAX_PATH];
        ASSERT_NE(GetCurrentDirectoryA(sizeof saved, saved), 0u);
        saved_ = saved;
        ASSERT_TRUE(SetCurrentDirectoryA(root_.c_str()));
    }

    void TearDown() override
    {
        // Windows does not remove a directory that is a process's current one, so the test leaves
        // it first. RemoveDirectoryA takes only empty directories, so root_ goes last.
        SetCurrentDirectoryA(saved_.c_str());
        SetFileAttributesA((root_ + "\\ARCH").c_str(), FILE_ATTRIBUTE_DIRECTORY);
        RemoveDirectoryA((root_ + "\\ARCH").c_str());
        RemoveDirectoryA((root_ + "\\SUB").c_str());
        DeleteFileA((root_ + "\\FILE.TXT").c_str());
        RemoveDirectoryA(root_.c_str());
    }

    struct outcome {
        std::string dir, pattern;
        int result;
    };

    outcome parse(const std::string &spec)
    {
        // The marker text survives in a buffer that parse_filename does not write, which lets a
        // row expect an output to be left alone.
        char dir[600] = "(unchanged)";
        char pattern[600] = "(unchanged)";
        std::string copy = spec;
        const int result = parse_filename(dir, pattern, copy.data());
        return {dir, pattern, result};
    }

    std::string root_, saved_;
};

TEST_F(WindowsTree, CasesAgainstTheRealFileSystem)
{
    const std::string here = root_ + "\\";
    // The result alone does not tell whether the buffers were written: the NOPE.C row expects 0
    // with both left alone, while the \MISSING row expects 1 with the directory filled in.
    const struct {
        std::string spec, dir, pattern;
        int result;
    } cases[] = {
        {"", here, "*.*", 0},
        {"FILE.TXT", here, "FILE.TXT", 0},
        {"\\SUB", here + "SUB\\", "*.*", 0},
        {"\\FILE.TXT", here, "FILE.TXT", 0},
        {"\\MISSING", here, test::korean ? "(unchanged)" : "\\MISSING", 1},
        {root_ + "\\SUB", here + "SUB\\", "*.*", 0},
        {root_ + "\\ARCH", here, "ARCH", 0},  // 0x30 is not exactly a directory
        {root_ + "\\*.TXT", here, "*.TXT", 0},
        {root_ + "\\NOPE.C", "(unchanged)", "(unchanged)", 0},
    };
    // Wine keeps DOS attributes only where the file system stores them.
    const bool archive_kept = GetFileAttributesA((root_ + "\\ARCH").c_str()) == 0x30;
    for (const auto &c : cases) {
        // The pattern picks out the ARCH row alone. Without the archive bit ARCH is a plain
        // directory, and that row's expectation does not apply.
        if (!archive_kept && c.pattern == "ARCH")
            continue;
        const outcome got = parse(c.spec);
        EXPECT_EQ(got.dir, c.dir) << c.spec;
        EXPECT_EQ(got.pattern, c.pattern) << c.spec;
        EXPECT_EQ(got.result, c.result) << c.spec;
    }
}

TEST_F(WindowsTree, AnotherDriveIsReadAndTheCurrentDriveRestored)
{
    const int before = _getdrive();
    char zdir[MAX_PATH];
    // Drives count from 1 for A:, so 26 is Z:. _getdcwd reads that drive's current directory
    // without switching to it.
    ASSERT_NE(_getdcwd(26, zdir, sizeof zdir), nullptr) << "no drive Z:";
    std::string expected = zdir;
    // A drive's root already ends in a backslash, so "Z:\" stays as it is, while "Z:\tmp" becomes
    // "Z:\tmp\".
    if (expected.back() != '\\')
        expected += '\\';

    const outcome drive = parse("Z:");
    EXPECT_EQ(drive.dir, expected);
    EXPECT_EQ(drive.pattern, "*.*");
    EXPECT_EQ(_getdrive(), before);

    const outcome relative = parse("Z:*.TXT");
    EXPECT_EQ(relative.dir, expected);
    EXPECT_EQ(relative.pattern, "*.TXT");
    EXPECT_EQ(_getdrive(), before);
}

}  // namespace
