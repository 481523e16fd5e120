// How far two strings agree, 16 bytes at a time, window by window of
// bytes known to lie inside both; single bytes finish a window.  Written
// with the compiler's generic 16-byte vectors, which it maps to SSE2.
#include "mbstring/compare_sse2.h"

#if WORDLOOM_SSE2

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/casemap.h"
#include "mbstring/compare_windows.h"

namespace wl {

namespace {

constexpr std::size_t block = 16;
using bytes16 = unsigned char __attribute__((vector_size(block)));
using signed16 = signed char __attribute__((vector_size(block)));
using halves = std::uint64_t __attribute__((vector_size(block)));

unsigned fold_byte(unsigned char b, bool fold) noexcept { return fold ? ascii_tolower(b) : b; }

bytes16 load(const unsigned char *p) noexcept
{
    bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// All-ones lanes where x and y compare equal: as they stand, or with A-Z
// counting as a-z.  Folded, two bytes are equal when they are, or when they
// differ only in bit 0x20 and that bit set makes a letter.
template <bool fold>
bytes16 equal_lanes(bytes16 x, bytes16 y) noexcept
{
    const bytes16 same = std::bit_cast<bytes16>(x == y);
    if constexpr (!fold) {
        return same;
    } else {
        const bytes16 case_apart = std::bit_cast<bytes16>((x ^ y) == 0x20);
        // 'a' + 0x1F is the smallest signed byte, so one signed comparison
        // tells 'a' to 'z' from everything else.
        const signed16 shifted = std::bit_cast<signed16>((x | 0x20) + 0x1F);
        const bytes16 letter = std::bit_cast<bytes16>(shifted < static_cast<signed char>(-128 + 26));
        return same | (case_apart & letter);
    }
}

bool all_equal(bytes16 lanes) noexcept
{
    const halves h = std::bit_cast<halves>(lanes);
    return (h[0] & h[1]) == ~std::uint64_t{0};
}

template <bool fold>
std::size_t first_difference(const unsigned char *a, const unsigned char *b, std::size_t k) noexcept
{
    std::size_t i = 0;
    // Four blocks a round keep the compare units busy; the round that
    // fails is searched again block by block.
    for (; i + 4 * block <= k; i += 4 * block) {
        const bytes16 e = equal_lanes<fold>(load(a + i), load(b + i)) &
                          equal_lanes<fold>(load(a + i + block), load(b + i + block)) &
                          equal_lanes<fold>(load(a + i + 2 * block), load(b + i + 2 * block)) &
                          equal_lanes<fold>(load(a + i + 3 * block), load(b + i + 3 * block));
        if (!all_equal(e))
            break;
    }
    for (; i + block <= k; i += block)
        if (!all_equal(equal_lanes<fold>(load(a + i), load(b + i))))
            break;
    for (; i < k; ++i)
        if (fold_byte(a[i], fold) != fold_byte(b[i], fold))
            return i;
    return k;
}

}  // namespace

std::size_t equal_prefix_sse2(const unsigned char *a, const unsigned char *b, std::size_t limit, bool fold) noexcept
{
    return fold ? equal_prefix_by_windows<first_difference<true>>(a, b, limit)
                : equal_prefix_by_windows<first_difference<false>>(a, b, limit);
}

}  // namespace wl

#endif
