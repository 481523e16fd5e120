// Splits a fuzz input into small arguments and strings, and holds strings
// in exactly-sized heap allocations so that AddressSanitizer catches any
// access one byte past a terminator or an output buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace fuzz {

class input {
public:
    input(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return size_ == 0; }

    std::uint8_t byte()
    {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }

    // A small signed integer in [low, high].
    int integer(int low, int high)
    {
        const unsigned span = static_cast<unsigned>(high - low) + 1;
        const unsigned raw = static_cast<unsigned>(byte()) << 8 | byte();
        return low + static_cast<int>(raw % span);
    }

    // Bytes up to the next NUL (consumed) or the end of the input.
    std::string text()
    {
        const auto *end = static_cast<const std::uint8_t *>(std::memchr(data_, 0, size_));
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - data_) : size_;
        std::string out(reinterpret_cast<const char *>(data_), length);
        const std::size_t used = end != nullptr ? length + 1 : length;
        data_ += used;
        size_ -= used;
        return out;
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
};

// A NUL-terminated copy whose terminator is the last byte of its allocation.
class heap_string {
public:
    explicit heap_string(const std::string &text) : size_(text.size() + 1), bytes_(new char[size_])
    {
        std::memcpy(bytes_.get(), text.data(), text.size());
        bytes_[text.size()] = '\0';
    }
    // unit (not empty) repeated until at least length bytes, then tail,
    // built in its allocation: long periodic texts without the copies.
    static heap_string repeated(const std::string &unit, std::size_t length, const std::string &tail = {})
    {
        const std::size_t copies = (length + unit.size() - 1) / unit.size();
        heap_string out(copies * unit.size() + tail.size());
        for (std::size_t i = 0; i < copies; ++i)
            std::memcpy(out.bytes_.get() + i * unit.size(), unit.data(), unit.size());
        std::memcpy(out.bytes_.get() + copies * unit.size(), tail.data(), tail.size());
        return out;
    }
    char *get() { return bytes_.get(); }
    const char *get() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    // The length of the text, as strlen gives it when it holds no NUL.
    std::size_t length() const { return size_ - 1; }
    std::string all() const { return std::string(bytes_.get(), size_); }
    // Whether the allocation holds exactly these bytes, terminator
    // included; compares in place, with no copy.
    bool matches(const std::string &bytes) const
    {
        return size_ == bytes.size() && std::memcmp(bytes_.get(), bytes.data(), size_) == 0;
    }
    // Whether the allocation holds text and its terminator.
    bool holds(const std::string &text) const
    {
        return size_ == text.size() + 1 && bytes_[text.size()] == '\0' &&
               std::memcmp(bytes_.get(), text.data(), text.size()) == 0;
    }

private:
    // length bytes left for the caller to fill, then the terminator.
    explicit heap_string(std::size_t length) : size_(length + 1), bytes_(new char[size_]) { bytes_[length] = '\0'; }

    std::size_t size_;
    std::unique_ptr<char[]> bytes_;
};

// An output buffer of exactly size bytes, filled with a marker.
class heap_buffer {
public:
    static constexpr char marker = 0x5A;
    explicit heap_buffer(std::size_t size) : size_(size), bytes_(new char[size == 0 ? 1 : size]) { fill(); }
    // Sets every byte to the marker again, for the next call to write into.
    void fill() { std::memset(bytes_.get(), marker, size_); }
    char *get() { return bytes_.get(); }
    const char *get() const { return bytes_.get(); }
    std::size_t size() const { return size_; }

private:
    std::size_t size_;
    std::unique_ptr<char[]> bytes_;
};

// Traps with a message; libFuzzer reports the input that caused it.
[[noreturn]] inline void fail(const char *what)
{
    __builtin_fprintf(stderr, "invariant broken: %s\n", what);
    __builtin_trap();
}

inline void check(bool ok, const char *what)
{
    if (!ok)
        fail(what);
}

}  // namespace fuzz
