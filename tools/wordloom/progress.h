// A one-line progress report on standard error for runs that take a while,
// and the tool's messages, which first clear that line.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tool {

class progress {
public:
    progress();
    ~progress();
    progress(const progress &) = delete;
    progress &operator=(const progress &) = delete;

    void start_input(const std::string &name, std::FILE *file);
    // Called for every block read; cheap when nothing is due.
    void advance(std::uint64_t bytes);
    // Takes the report off the screen, so that a message starts on a line
    // of its own; the next report draws it again.
    void clear();

private:
    using clock = std::chrono::steady_clock;

    void show();

    bool enabled_;
    bool shown_ = false;
    clock::time_point next_;
    std::string name_;
    std::uint64_t bytes_ = 0;
    std::uint64_t size_ = 0;  // 0 when the input's size is not known
};

// Writes "wordloom: TEXT" and a line end on standard error.
void say(const std::string &text);

}  // namespace tool
