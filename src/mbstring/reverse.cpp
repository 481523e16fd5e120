#include "mbstring/reverse.h"

#include <cstring>
#include <utility>

#include "core/chartables.h"

namespace wl {

namespace {

void reverse_range(unsigned char *first, unsigned char *last) noexcept
{
    while (first < last)
        std::swap(*first++, *--last);
}

}  // namespace

unsigned char *byte_reverse(unsigned char *s) noexcept
{
    reverse_range(s, s + std::strlen(reinterpret_cast<char *>(s)));
    return s;
}

// Swapping each pair first means the whole-string reversal puts it back in
// its own order.
unsigned char *mb_reverse(unsigned char *s) noexcept
{
    const std::size_t n = std::strlen(reinterpret_cast<char *>(s));
    for (std::size_t i = 0; i < n;) {
        if (sjis_is_lead(s[i]) && sjis_is_trail(s[i + 1])) {
            std::swap(s[i], s[i + 1]);
            i += 2;
        } else {
            ++i;
        }
    }
    reverse_range(s, s + n);
    return s;
}

}  // namespace wl
