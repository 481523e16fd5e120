// How the comparison kernels keep to the strings: no block is loaded before
// the C library has said that both strings hold all of it.  strnlen
// measures both over a window of growing size, the kernel finds the first
// (folded) difference among the bytes known to lie inside both, and the
// next window follows only while both strings go on.
#pragma once

#include <cstddef>
#include <cstring>

#include "core/bytes.h"

namespace wl {

// The first index below k where a and b differ (folded, where the kernel
// folds), or k.  All k bytes of both are inside their strings.
using first_difference_in = std::size_t (*)(const unsigned char *a, const unsigned char *b, std::size_t k) noexcept;

// How many leading bytes, at most limit, are equal and inside both strings.
template <first_difference_in first_difference>
std::size_t equal_prefix_by_windows(const unsigned char *a, const unsigned char *b, std::size_t limit) noexcept
{
    // The windows start at a size where the call overhead no longer shows
    // and grow fourfold, so a scan never measures more than four times the
    // bytes it had to.
    constexpr std::size_t first_window = 4096;
    constexpr std::size_t last_window = 1 << 18;
    std::size_t done = 0;
    for (std::size_t window = first_window;; window = window < last_window ? 4 * window : window) {
        const std::size_t remaining = limit - done;
        const std::size_t w = remaining < window ? remaining : window;
        const std::size_t la = strnlen(chars(a + done), w);
        const std::size_t k = strnlen(chars(b + done), la);
        // The k bytes are inside both strings; at k one of them has ended,
        // or the window has.
        const std::size_t d = first_difference(a + done, b + done, k);
        if (d < k || k < w)
            return done + d;
        done += w;
        if (done == limit)
            return done;
    }
}

}  // namespace wl
