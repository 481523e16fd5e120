// The tool's messages on standard error, and the one-line progress report
// that a slow run on a terminal shows there.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace tool {

// Writes "wordloom: TEXT" and a line end on standard error, after taking
// the progress report off its line.
void say(std::string_view text);

class progress {
public:
    progress();
    ~progress();
    progress(const progress &) = delete;
    progress &operator=(const progress &) = delete;

    // size: of the input when it is a regular file, else 0.
    void start_input(std::string_view name, std::uint64_t size);
    // Called for every block read; cheap when nothing is due.
    void advance(std::uint64_t bytes);
    // Takes the report off the screen; the next report draws it again.
    void clear();

private:
    using clock = std::chrono::steady_clock;
    void show();

    bool enabled_;
    bool shown_ = false;
    clock::time_point next_;
    std::string name_;
    std::uint64_t bytes_ = 0;
    std::uint64_t size_ = 0;
};

}  // namespace tool
