/*
 * Gathers what a command writes in one buffer and passes it to write(2) in large blocks. text()
 * encodes straight into the space room() returns and raw() copies into it; both flush once size_
 * reaches flush_size. The destructor writes nothing, so the last bytes go out only through flush()
 * or finish().
 */
#include "output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "errors.h"

namespace tool {

namespace {

constexpr std::size_t flush_size = 1 << 18;

}  // namespace

output::output(codec::encoding to, int fd) : encoder_(to), to_(to), fd_(fd) {}

output::~output() = default;

bool output::discarded() const
{
    struct stat out {};
    struct stat null {};
    return fstat(fd_, &out) == 0 && S_ISCHR(out.st_mode) && stat("/dev/null", &null) == 0 &&
           out.st_rdev == null.st_rdev;
}

char *output::room(std::size_t n)
{
    if (size_ + n > capacity_ && size_ > 0)
        flush();
    // When n exceeds capacity_, the flush above has already emptied the buffer, so the old one is
    // replaced without copying. A first request for 100 bytes allocates 524288, twice flush_size.
    if (n > capacity_) {
        capacity_ = std::max(n, flush_size * 2);
        buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
    }
    return buffer_.get() + size_;
}

std::size_t output::text(std::string_view sjis)
{
    std::size_t first_bad = std::string_view::npos;
    const char *end = encoder_.encode(sjis, room(encoder_.room_for(sjis.size())), first_bad);
    size_ = static_cast<std::size_t>(end - buffer_.get());
    if (size_ >= flush_size)
        flush();
    return first_bad;
}

void output::raw(std::string_view bytes)
{
    if (bytes.empty())
        return;
    std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    size_ += bytes.size();
    if (size_ >= flush_size)
        flush();
}

void output::flush()
{
    std::size_t done = 0;
    while (done < size_) {
        const ssize_t wrote = ::write(fd_, buffer_.get() + done, size_ - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            const int error = wrote < 0 ? errno : EIO;
            // Emptied before the throw, so a later flush() does not send the same bytes again.
            size_ = 0;
            throw failure(std::string("cannot write the output: ") + std::strerror(error));
        }
        done += static_cast<std::size_t>(wrote);
    }
    size_ = 0;
}

void output::finish()
{
    std::string end;
    encoder_.finish(end);
    raw(end);
    flush();
}

}  // namespace tool
