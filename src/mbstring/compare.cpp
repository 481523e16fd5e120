#include "mbstring/compare.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__GLIBC__)
#include <locale.h>
#include <strings.h>
#endif

#include "mbstring/casemap.h"

// The comparison reads no byte beyond either terminator, so no block of
// bytes is loaded before the C library has said that both strings hold all
// of it.  In order:
//   1. a short head, byte by byte: most strings that differ do so early;
//   2. the C library's strcmp or strncmp over the rest: byte-equal strings
//      are equal folded too, and this settles them at its speed; folded,
//      glibc's strcasecmp in the C locale settles strings that differ only
//      in case;
//   3. otherwise windows of growing size: strnlen measures both strings
//      over the window, then 16-byte blocks known to lie inside both find
//      the first (folded) difference, and single bytes settle the end.

namespace wl {

namespace {

constexpr std::size_t head_bytes = 8;
// The windows start at a size where the call overhead no longer shows and
// grow fourfold, so a scan never measures more than four times the bytes
// it had to.
constexpr std::size_t first_window = 4096;
constexpr std::size_t last_window = 1 << 18;

constexpr std::size_t block = 16;
#if defined(__GNUC__) && !defined(__clang__)
// Without SSE (the i686 baseline) GCC warns that passing these vectors by
// value differs from SSE builds; they never leave this file, so no caller
// compiled elsewhere can see the difference.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
using bytes16 = unsigned char __attribute__((vector_size(block)));
using signed16 = signed char __attribute__((vector_size(block)));
using halves = std::uint64_t __attribute__((vector_size(block)));

// Whether the C library finds a and b equal with A-Z taken as a-z, within
// limit bytes; false where it cannot tell.  Only glibc's C locale is sure
// to fold exactly A-Z (a Latin-1 locale would fold 0xC0-0xDE as well), and
// glibc hands that locale out without allocating.  Only equality is used:
// the value of a difference is the library's own.
bool c_library_equal_folded(const char *a, const char *b, std::size_t limit) noexcept
{
#if defined(__GLIBC__)
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (c_locale != locale_t{})
        return (limit == no_limit ? strcasecmp_l(a, b, c_locale) : strncasecmp_l(a, b, limit, c_locale)) == 0;
#else
    (void)a;
    (void)b;
    (void)limit;
#endif
    return false;
}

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

// The first index below k where a and b differ (folded), or k.  All k
// bytes of both are inside their strings.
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

template <bool fold>
int compare_windows(const unsigned char *a, const unsigned char *b, std::size_t remaining) noexcept
{
    for (std::size_t window = first_window;; window = window < last_window ? 4 * window : window) {
        const std::size_t w = remaining < window ? remaining : window;
        const std::size_t la = strnlen(reinterpret_cast<const char *>(a), w);
        const std::size_t k = strnlen(reinterpret_cast<const char *>(b), la);
        // The k bytes are inside both strings; at k one of them has ended,
        // or the window has.
        const std::size_t d = first_difference<fold>(a, b, k);
        if (d < k || k < w) {
            const unsigned x = fold_byte(a[d], fold);
            const unsigned y = fold_byte(b[d], fold);
            return static_cast<int>(x) - static_cast<int>(y);
        }
        remaining -= w;
        if (remaining == 0)
            return 0;
        a += w;
        b += w;
    }
}

}  // namespace

int compare_bytes(const unsigned char *a, const unsigned char *b, std::size_t limit, bool fold) noexcept
{
    if (a == b)
        return 0;
    std::size_t i = 0;
    for (; i < head_bytes; ++i) {
        if (i == limit)
            return 0;
        const unsigned x = fold_byte(a[i], fold);
        const unsigned y = fold_byte(b[i], fold);
        // A difference stops before an unequal terminator is passed; equal
        // bytes stop only at the common terminator.
        if (x != y || x == 0)
            return static_cast<int>(x) - static_cast<int>(y);
    }
    const char *rest_a = reinterpret_cast<const char *>(a + i);
    const char *rest_b = reinterpret_cast<const char *>(b + i);
    const std::size_t remaining = limit == no_limit ? no_limit : limit - i;
    if ((limit == no_limit ? std::strcmp(rest_a, rest_b) : std::strncmp(rest_a, rest_b, remaining)) == 0)
        return 0;
    if (fold && c_library_equal_folded(rest_a, rest_b, remaining))
        return 0;
    return fold ? compare_windows<true>(a + i, b + i, remaining) : compare_windows<false>(a + i, b + i, remaining);
}

}  // namespace wl
