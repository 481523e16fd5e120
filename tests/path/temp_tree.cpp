/*
 * Gives a test a fresh directory under /tmp to work in. The constructor records the old working
 * directory before it changes, and the destructor returns there before it deletes the tree.
 * Relative names given to make_dir and make_file land in the tree only while it is still the
 * working directory.
 */
#include "path/temp_tree.h"

#include <fcntl.h>
#include <ftw.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace test {

namespace {

std::string working_directory()
{
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr)
        throw std::runtime_error("getcwd failed");
    return cwd;
}

int remove_entry(const char *path, const struct stat *, int, FTW *) { return std::remove(path); }

}  // namespace

temp_tree::temp_tree() : saved_cwd_(working_directory())
{
    // A writable array, because mkdtemp replaces the X's in place.
    char name[] = "/tmp/wordloom-path-XXXXXX";
    if (mkdtemp(name) == nullptr || chdir(name) != 0)
        throw std::runtime_error("cannot make the temporary tree");
    // The path the system reports, with any symbolic links resolved.
    root_ = working_directory();
}

temp_tree::~temp_tree()
{
    if (chdir(saved_cwd_.c_str()) != 0)
        std::perror("chdir back");
    // FTW_DEPTH visits a directory after its contents, so std::remove finds it empty; FTW_PHYS
    // keeps the walk from following symbolic links out of the tree.
    nftw(root_.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string temp_tree::dos_path() const
{
    std::string path = root_.substr(1);
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

void temp_tree::make_dir(const std::string &name) const
{
    if (mkdir(name.c_str(), 0755) != 0)
        throw std::runtime_error("mkdir " + name);
}

void temp_tree::make_file(const std::string &name) const
{
    const int fd = open(name.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0)
        throw std::runtime_error("create " + name);
    close(fd);
}

}  // namespace test
