// Bytes read from an input and not yet used, in room that is never
// cleared.  Blocks of 64 KiB keep what one block becomes on its way out
// (decoded, then encoded) in the processor's second-level cache, and the
// pages of every buffer are touched once and then reused; much larger
// blocks send those copies to memory and fault their buffers in page by
// page.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace tool {

class read_buffer {
public:
    static constexpr std::size_t block_size = 1 << 16;

    char *data() { return room_.get(); }
    std::size_t size() const { return used_; }
    std::string_view view() const { return {room_.get(), used_}; }

    // Reads a block after what is held, with one writable byte to
    // spare after it: what read(2) returned.
    ssize_t read_more(int fd)
    {
        reserve(used_ + block_size + 1);
        ssize_t got;
        do
            got = ::read(fd, room_.get() + used_, block_size);
        while (got < 0 && errno == EINTR);
        used_ += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
        return got;
    }

    void drop_front(std::size_t n)
    {
        std::memmove(room_.get(), room_.get() + n, used_ - n);
        used_ -= n;
    }

private:
    void reserve(std::size_t n)
    {
        if (n <= capacity_)
            return;
        const std::size_t grown = std::max(n, capacity_ * 2);
        auto bigger = std::make_unique_for_overwrite<char[]>(grown);
        if (used_ > 0)
            std::memcpy(bigger.get(), room_.get(), used_);
        room_ = std::move(bigger);
        capacity_ = grown;
    }

    std::unique_ptr<char[]> room_;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace tool
