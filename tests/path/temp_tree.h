// A temporary directory tree that a test works in: made with mkdtemp,
// entered with chdir, and left and removed again afterwards.
#pragma once

#include <string>

namespace test {

class temp_tree {
public:
    temp_tree();
    ~temp_tree();
    temp_tree(const temp_tree &) = delete;
    temp_tree &operator=(const temp_tree &) = delete;

    // The working directory as the drive services show it: without the
    // leading '/', each '/' a backslash.
    std::string dos_path() const;

    void make_dir(const std::string &name) const;
    void make_file(const std::string &name) const;

private:
    std::string saved_cwd_;
    std::string root_;
};

}  // namespace test
