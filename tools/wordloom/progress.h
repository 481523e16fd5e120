// A one-line progress report on standard error for runs that take a while.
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
    // Called once per line read; cheap when nothing is due.
    void advance(std::uint64_t bytes);

private:
    using clock = std::chrono::steady_clock;

    void show();

    bool enabled_;
    bool shown_ = false;
    clock::time_point next_;
    std::string name_;
    std::uint64_t lines_ = 0;
    std::uint64_t bytes_ = 0;
    std::uint64_t size_ = 0;  // 0 when the input's size is not known
};

}  // namespace tool
