// EUC-JP to Shift-JIS 32 bytes at a time, for processors with AVX2.  The
// arithmetic, included below, is compiled for AVX2 with the rest of the
// file.
#include "convert/euc_avx2.h"

#if WORDLOOM_AVX2

#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "convert/euc_blocks.h"

namespace wl {

namespace {

// The operations euc::blocks needs, on 32 bytes.
struct avx2_block {
    using bytes = __m256i;
    static constexpr std::size_t width = 32;
    static constexpr std::uint64_t all_bits = 0xFFFFFFFF;

    static bytes load(const unsigned char *p) noexcept
    {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
    }
    static void store(unsigned char *p, bytes v) noexcept { _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), v); }
    static bytes splat(int byte) noexcept { return _mm256_set1_epi8(static_cast<char>(byte)); }
    static bytes and_(bytes a, bytes b) noexcept { return _mm256_and_si256(a, b); }
    static bytes or_(bytes a, bytes b) noexcept { return _mm256_or_si256(a, b); }
    static bytes and_not(bytes a, bytes b) noexcept { return _mm256_andnot_si256(a, b); }
    static bytes add(bytes a, bytes b) noexcept { return _mm256_add_epi8(a, b); }
    static bytes sub(bytes a, bytes b) noexcept { return _mm256_sub_epi8(a, b); }
    static bytes equal(bytes b, int byte) noexcept { return _mm256_cmpeq_epi8(b, splat(byte)); }
    static bytes at_least(bytes b, int low) noexcept { return _mm256_cmpeq_epi8(_mm256_max_epu8(b, splat(low)), b); }
    static bytes at_most(bytes b, int high) noexcept { return _mm256_cmpeq_epi8(_mm256_min_epu8(b, splat(high)), b); }
    static bytes halve(bytes b) noexcept { return _mm256_srli_epi16(b, 1); }
    // Pairs beginning at even places: the lead of each pair's first byte,
    // and its trail one place on.
    static bytes pairs_of(bytes lead, bytes trail) noexcept
    {
        return _mm256_or_si256(_mm256_and_si256(lead, _mm256_set1_epi16(0xFF)), _mm256_slli_epi16(trail, 8));
    }
    static std::uint64_t bits_of(bytes b) noexcept { return static_cast<std::uint32_t>(_mm256_movemask_epi8(b)); }

    // All-ones bytes where bit k of bits is set.  Each half of the register
    // holds all four bytes of bits; byte k takes byte k / 8 of them and
    // keeps bit k % 8.
    static bytes lanes_of(std::uint64_t bits) noexcept
    {
        const __m256i which = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,  //
                                               2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
        const __m256i spread = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(bits)), which);
        const __m256i bit = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
        return _mm256_cmpeq_epi8(_mm256_and_si256(spread, bit), bit);
    }

    // A block's trails, carried in a register: taking out its last byte
    // each step would put a move out of the register on every block.
    using carry = __m256i;
    static carry no_carry() noexcept { return _mm256_setzero_si256(); }
    static carry last(bytes v) noexcept { return v; }
    static unsigned char carried_byte(carry c) noexcept
    {
        return static_cast<unsigned char>(_mm256_extract_epi8(c, 31));
    }
    // Every byte moved one place on, across the two halves, with the last
    // byte of the carried block at place 0.
    static bytes one_place_on(bytes v, carry before) noexcept
    {
        return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(before, v, 0x21), 15);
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
WORDLOOM_TARGET_AVX2 std::size_t wl::euc_blocks_avx2(unsigned char *s, std::size_t n) noexcept
{
    return euc::blocks<avx2_block>(s, n);
}

#endif
