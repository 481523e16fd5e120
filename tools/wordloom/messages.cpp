#include "messages.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace tool {

namespace {

constexpr std::chrono::milliseconds first_report{1000};
constexpr std::chrono::milliseconds report_interval{250};

// The report on the screen, which a message first takes away.
progress *on_screen = nullptr;

}  // namespace

void say(std::string_view text)
{
    std::fflush(stdout);
    if (on_screen != nullptr)
        on_screen->clear();
    std::fprintf(stderr, "wordloom: %.*s\n", static_cast<int>(text.size()), text.data());
}

// Only a person watching a terminal wants the report; when standard output
// goes to that terminal too, the output itself shows the progress and a
// report line would be torn up by it.
progress::progress()
    : enabled_(isatty(STDERR_FILENO) == 1 && isatty(STDOUT_FILENO) == 0), next_(clock::now() + first_report)
{
    on_screen = this;
}

progress::~progress()
{
    clear();
    on_screen = nullptr;
}

void progress::start_input(std::string_view name, std::uint64_t size)
{
    name_ = name;
    bytes_ = 0;
    size_ = size;
}

void progress::advance(std::uint64_t bytes)
{
    bytes_ += bytes;
    if (!enabled_)
        return;
    const clock::time_point now = clock::now();
    if (now < next_)
        return;
    next_ = now + report_interval;
    show();
}

void progress::clear()
{
    if (!shown_)
        return;
    std::fputs("\r\033[K", stderr);
    shown_ = false;
}

void progress::show()
{
    std::fprintf(stderr, "\r\033[Kwordloom: %s: %.1f MiB read", name_.c_str(),
                 static_cast<double>(bytes_) / (1024.0 * 1024.0));
    if (size_ != 0)
        std::fprintf(stderr, " (%d%%)", static_cast<int>(100 * std::min(bytes_, size_) / size_));
    std::fflush(stderr);
    shown_ = true;
}

}  // namespace tool
