#include "output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "errors.h"

namespace tool {

namespace {

constexpr std::size_t flush_size = 1 << 18;

}  // namespace

output::output(codec::encoding to, int fd) : encoder_(to), to_(to), fd_(fd) { buffer_.reserve(flush_size * 2); }

output::~output() = default;

std::size_t output::text(std::string_view sjis)
{
    const std::size_t bad = encoder_.encode(sjis, buffer_);
    if (buffer_.size() >= flush_size)
        flush();
    return bad;
}

void output::raw(std::string_view bytes)
{
    buffer_.append(bytes);
    if (buffer_.size() >= flush_size)
        flush();
}

void output::flush()
{
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t wrote = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            const int error = wrote < 0 ? errno : EIO;
            buffer_.clear();
            throw failure(std::string("cannot write the output: ") + std::strerror(error));
        }
        done += static_cast<std::size_t>(wrote);
    }
    buffer_.clear();
}

void output::finish()
{
    encoder_.finish(buffer_);
    flush();
}

}  // namespace tool
