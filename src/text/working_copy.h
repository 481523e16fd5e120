// A private, changeable copy of a caller's text for the length of one call.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace wl {

// Holds the text, its terminator and `spare` further zero bytes.  A text
// that fits lives in the fixed buffer of Size bytes; a longer one gets a
// heap copy of its own size, freed when the call ends, so a text over the
// fixed limit gives the answer the fixed buffer would give if it
// were large enough.  data() is null only when that heap copy cannot be had.
template <std::size_t Size>
class working_copy {
public:
    working_copy(const unsigned char *text, std::size_t length, std::size_t spare) noexcept
    {
        const std::size_t need = length + 1 + spare;
        data_ = need <= Size ? fixed_ : static_cast<unsigned char *>(std::malloc(need));
        if (data_ != nullptr) {
            std::memcpy(data_, text, length);
            std::memset(data_ + length, 0, 1 + spare);
        }
    }
    ~working_copy()
    {
        if (data_ != fixed_)
            std::free(data_);
    }
    working_copy(const working_copy &) = delete;
    working_copy &operator=(const working_copy &) = delete;

    unsigned char *data() const noexcept { return data_; }

private:
    unsigned char fixed_[Size];
    unsigned char *data_;
};

}  // namespace wl
