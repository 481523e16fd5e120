// How far two strings agree, 64 bytes at a time, window by window of bytes
// known to lie inside both; a masked load finishes a window, reading none
// of the bytes after it.
#include "mbstring/compare_avx512.h"

#if WORDLOOM_AVX512

#include <immintrin.h>

#include <bit>
#include <cstdint>

#include "mbstring/compare_windows.h"

namespace wl {

namespace {

constexpr std::size_t block = 64;

WORDLOOM_TARGET_AVX512 __m512i splat(int byte) noexcept { return _mm512_set1_epi8(static_cast<char>(byte)); }

// The lanes where x and y differ: as they stand, or with A-Z counting as
// a-z.  Folded, the two may differ in bit 0x20 alone where x is a letter
// of either case (and so y is the same letter).
template <bool fold>
WORDLOOM_TARGET_AVX512 std::uint64_t unequal_lanes(__m512i x, __m512i y) noexcept
{
    if constexpr (!fold) {
        return _mm512_cmpneq_epi8_mask(x, y);
    } else {
        const __mmask64 letter =
            _mm512_cmple_epu8_mask(_mm512_sub_epi8(_mm512_or_si512(x, splat(0x20)), splat('a')), splat('z' - 'a'));
        const __m512i apart = _mm512_xor_si512(x, y);
        return _mm512_test_epi8_mask(apart, _mm512_mask_blend_epi8(letter, splat(0xFF), splat(0xDF)));
    }
}

WORDLOOM_TARGET_AVX512 __m512i load(const unsigned char *p) noexcept { return _mm512_loadu_si512(p); }

template <bool fold>
WORDLOOM_TARGET_AVX512 std::size_t first_difference(const unsigned char *a, const unsigned char *b,
                                                    std::size_t k) noexcept
{
    std::size_t i = 0;
    // Four blocks a round keep the compare units busy; the round that
    // fails is searched again block by block.
    for (; i + 4 * block <= k; i += 4 * block) {
        const std::uint64_t apart = unequal_lanes<fold>(load(a + i), load(b + i)) |
                                    unequal_lanes<fold>(load(a + i + block), load(b + i + block)) |
                                    unequal_lanes<fold>(load(a + i + 2 * block), load(b + i + 2 * block)) |
                                    unequal_lanes<fold>(load(a + i + 3 * block), load(b + i + 3 * block));
        if (apart != 0)
            break;
    }
    for (; i + block <= k; i += block) {
        const std::uint64_t apart = unequal_lanes<fold>(load(a + i), load(b + i));
        if (apart != 0)
            return i + static_cast<std::size_t>(std::countr_zero(apart));
    }
    if (i == k)
        return k;
    // Lanes past k are neither read nor compared.
    const __mmask64 inside = _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(k - i));
    const std::uint64_t apart =
        unequal_lanes<fold>(_mm512_maskz_loadu_epi8(inside, a + i), _mm512_maskz_loadu_epi8(inside, b + i)) & inside;
    return apart != 0 ? i + static_cast<std::size_t>(std::countr_zero(apart)) : k;
}

}  // namespace

std::size_t equal_prefix_avx512(const unsigned char *a, const unsigned char *b, std::size_t limit, bool fold) noexcept
{
    return fold ? equal_prefix_by_windows<first_difference<true>>(a, b, limit)
                : equal_prefix_by_windows<first_difference<false>>(a, b, limit);
}

}  // namespace wl

#endif
