// 7-bit JIS to Shift-JIS between escapes, 64 bytes a step, for processors
// with AVX2.  The walk, included below, is compiled for AVX2 with the rest
// of the file; what it shares with the other walks is included first, so
// that their inline code stays compiled for the baseline.
#include "convert/jis_avx2.h"

#if WORDLOOM_AVX2

#include <immintrin.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "convert/jis_escapes.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "convert/jis_blocks.h"

namespace wl {

namespace {

// The operations jis::blocks needs, on 32 bytes.
struct avx2_block {
    using bytes = __m256i;
    static constexpr std::size_t width = 32;
    static constexpr std::size_t step = 2 * width;
    static constexpr std::uint64_t step_bits = ~std::uint64_t{0};

    static bytes load(const unsigned char *p) noexcept
    {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
    }
    static void store(unsigned char *p, bytes v) noexcept { _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), v); }
    static bytes splat8(int byte) noexcept { return _mm256_set1_epi8(static_cast<char>(byte)); }
    static bytes splat16(int lane) noexcept { return _mm256_set1_epi16(static_cast<short>(lane)); }
    static bytes and_(bytes a, bytes b) noexcept { return _mm256_and_si256(a, b); }
    static bytes or_(bytes a, bytes b) noexcept { return _mm256_or_si256(a, b); }
    static bytes and_not(bytes a, bytes b) noexcept { return _mm256_andnot_si256(a, b); }
    static bytes add8(bytes a, bytes b) noexcept { return _mm256_add_epi8(a, b); }
    static bytes greater8(bytes a, bytes b) noexcept { return _mm256_cmpgt_epi8(a, b); }
    static bool any(bytes b) noexcept { return _mm256_movemask_epi8(b) != 0; }
    static bytes sub8(bytes a, bytes b) noexcept { return _mm256_sub_epi8(a, b); }
    static bytes at_most(bytes b, int high) noexcept { return _mm256_cmpeq_epi8(_mm256_min_epu8(b, splat8(high)), b); }
    static bytes add16(bytes a, bytes b) noexcept { return _mm256_add_epi16(a, b); }
    static bytes sub16(bytes a, bytes b) noexcept { return _mm256_sub_epi16(a, b); }
    static bytes equal16(bytes a, bytes b) noexcept { return _mm256_cmpeq_epi16(a, b); }
    static bytes greater16(bytes a, bytes b) noexcept { return _mm256_cmpgt_epi16(a, b); }
    template <int n>
    static bytes shift_right16(bytes a) noexcept
    {
        return _mm256_srli_epi16(a, n);
    }
    template <int n>
    static bytes shift_left16(bytes a) noexcept
    {
        return _mm256_slli_epi16(a, n);
    }
    static std::uint64_t escape_bits(bytes b) noexcept
    {
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, splat8(esc))));
    }
};

}  // namespace
}  // namespace wl

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

// Outside the region, so that its target is the declaration's alone.
WORDLOOM_TARGET_AVX2 wl::jis_walk wl::jis_blocks_avx2(jis_walk at, const unsigned char *end) noexcept
{
    return jis::blocks<avx2_block>(at, end);
}

#endif
