// How far two strings agree, 32 bytes at a time, window by window of bytes
// known to lie inside both; single bytes finish a window.
#include "mbstring/compare_avx2.h"

#if WORDLOOM_AVX2

#include <immintrin.h>

#include <bit>
#include <cstdint>

#include "core/casemap.h"
#include "mbstring/compare_windows.h"

namespace wl {

namespace {

constexpr std::size_t block = 32;

WORDLOOM_TARGET_AVX2 __m256i splat(int byte) noexcept { return _mm256_set1_epi8(static_cast<char>(byte)); }

WORDLOOM_TARGET_AVX2 __m256i load(const unsigned char *p) noexcept
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}

// Nonzero lanes where x and y differ: as they stand, or with A-Z counting
// as a-z.  Folded, the two may differ in bit 0x20 alone where x is a letter
// of either case (and so y is the same letter), so that bit is cleared
// there.  'a' + 0x1F is the smallest signed byte, so one signed comparison
// tells 'a' to 'z' from everything else.
template <bool fold>
WORDLOOM_TARGET_AVX2 __m256i apart(__m256i x, __m256i y) noexcept
{
    const __m256i bits = _mm256_xor_si256(x, y);
    if constexpr (!fold) {
        return bits;
    } else {
        const __m256i shifted = _mm256_add_epi8(_mm256_or_si256(x, splat(0x20)), splat(0x1F));
        const __m256i letter = _mm256_cmpgt_epi8(splat(-128 + 26), shifted);
        return _mm256_andnot_si256(_mm256_and_si256(letter, splat(0x20)), bits);
    }
}

WORDLOOM_TARGET_AVX2 bool all_zero(__m256i v) noexcept { return _mm256_testz_si256(v, v) != 0; }

// Bit i set where lane i of v is nonzero.
WORDLOOM_TARGET_AVX2 std::uint32_t nonzero_lanes(__m256i v) noexcept
{
    return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_setzero_si256())));
}

template <bool fold>
WORDLOOM_TARGET_AVX2 std::size_t first_difference(const unsigned char *a, const unsigned char *b,
                                                  std::size_t k) noexcept
{
    std::size_t i = 0;
    // Four blocks a round, joined before a single test; the round that
    // fails is searched again block by block.
    for (; i + 4 * block <= k; i += 4 * block) {
        const __m256i first = _mm256_or_si256(apart<fold>(load(a + i), load(b + i)),
                                              apart<fold>(load(a + i + block), load(b + i + block)));
        const __m256i second = _mm256_or_si256(apart<fold>(load(a + i + 2 * block), load(b + i + 2 * block)),
                                               apart<fold>(load(a + i + 3 * block), load(b + i + 3 * block)));
        if (!all_zero(_mm256_or_si256(first, second)))
            break;
    }
    for (; i + block <= k; i += block) {
        const std::uint32_t unequal = nonzero_lanes(apart<fold>(load(a + i), load(b + i)));
        if (unequal != 0)
            return i + static_cast<std::size_t>(std::countr_zero(unequal));
    }
    for (; i < k; ++i)
        if ((fold ? ascii_tolower(a[i]) : a[i]) != (fold ? ascii_tolower(b[i]) : b[i]))
            return i;
    return k;
}

}  // namespace

std::size_t equal_prefix_avx2(const unsigned char *a, const unsigned char *b, std::size_t limit, bool fold) noexcept
{
    return fold ? equal_prefix_by_windows<first_difference<true>>(a, b, limit)
                : equal_prefix_by_windows<first_difference<false>>(a, b, limit);
}

}  // namespace wl

#endif
