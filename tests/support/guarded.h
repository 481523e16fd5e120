// Buffers whose last byte sits right before an inaccessible page, so a
// read or write one byte too far faults where it happens.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace test {

class guarded_buffer {
public:
    // size bytes, filled with fill; the last byte is the last accessible one.
    explicit guarded_buffer(std::size_t size, unsigned char fill = 0xEE);
    guarded_buffer(const guarded_buffer &) = delete;
    guarded_buffer &operator=(const guarded_buffer &) = delete;
    ~guarded_buffer();

    char *data() noexcept { return data_; }
    const char *data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    // All size() bytes, terminators included.
    std::string bytes() const { return std::string(data_, size_); }

private:
    void *mapping_;
    std::size_t mapping_size_;
    char *data_;
    std::size_t size_;
};

// A NUL-terminated copy of text whose terminator is the last accessible byte.
class guarded_string : public guarded_buffer {
public:
    explicit guarded_string(std::string_view text);
    char *str() noexcept { return data(); }
    // The text up to the first NUL.
    std::string value() const { return std::string(data()); }
};

}  // namespace test
