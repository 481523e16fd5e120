// EUC-JP to Shift-JIS sixteen bytes at a time.
#include "convert/euc_sse2.h"

#if WORDLOOM_SSE2

#include "convert/euc_blocks.h"
#include "convert/sse2_bytes.h"

namespace wl {

namespace {

// The operations euc::blocks needs, on 16 bytes.
struct sse2_block {
    using bytes = __m128i;
    static constexpr std::size_t width = 16;
    static constexpr std::uint64_t all_bits = 0xFFFF;

    static bytes load(const unsigned char *p) noexcept { return sse2::load(p); }
    static void store(unsigned char *p, bytes v) noexcept { sse2::store(p, v); }
    static bytes splat(int byte) noexcept { return sse2::splat(byte); }
    static bytes and_(bytes a, bytes b) noexcept { return _mm_and_si128(a, b); }
    static bytes or_(bytes a, bytes b) noexcept { return _mm_or_si128(a, b); }
    static bytes and_not(bytes a, bytes b) noexcept { return _mm_andnot_si128(a, b); }
    static bytes add(bytes a, bytes b) noexcept { return _mm_add_epi8(a, b); }
    static bytes sub(bytes a, bytes b) noexcept { return _mm_sub_epi8(a, b); }
    static bytes equal(bytes b, int byte) noexcept { return _mm_cmpeq_epi8(b, splat(byte)); }
    static bytes at_least(bytes b, int low) noexcept { return sse2::at_least(b, low); }
    static bytes at_most(bytes b, int high) noexcept { return sse2::at_most(b, high); }
    // Each byte shifted down a bit; the bit shifted in from the byte above
    // is masked off by the caller.
    static bytes halve(bytes b) noexcept { return _mm_srli_epi16(b, 1); }
    // Pairs beginning at even places: the lead of each pair's first byte,
    // and its trail one place on.
    static bytes pairs_of(bytes lead, bytes trail) noexcept
    {
        return _mm_or_si128(_mm_and_si128(lead, _mm_set1_epi16(0xFF)), _mm_slli_epi16(trail, 8));
    }
    static std::uint64_t bits_of(bytes b) noexcept { return static_cast<unsigned>(_mm_movemask_epi8(b)); }

    // All-ones bytes where bit k of bits is set.
    static bytes lanes_of(std::uint64_t bits) noexcept
    {
        const __m128i bit = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
        __m128i spread = _mm_cvtsi32_si128(static_cast<int>(bits));
        spread = _mm_unpacklo_epi8(spread, spread);
        spread = _mm_unpacklo_epi16(spread, spread);
        spread = _mm_unpacklo_epi32(spread, spread);
        return _mm_cmpeq_epi8(_mm_and_si128(spread, bit), bit);
    }

    // A block's last byte, carried at place 0 of a register of zeros.
    using carry = __m128i;
    static carry no_carry() noexcept { return _mm_setzero_si128(); }
    static carry last(bytes v) noexcept { return _mm_srli_si128(v, 15); }
    static unsigned char carried_byte(carry c) noexcept { return static_cast<unsigned char>(_mm_cvtsi128_si32(c)); }
    // Every byte moved one place on, with the carried byte at place 0.
    static bytes one_place_on(bytes v, carry first) noexcept { return _mm_or_si128(_mm_slli_si128(v, 1), first); }
};

}  // namespace

std::size_t euc_blocks_sse2(unsigned char *s, std::size_t n) noexcept { return euc::blocks<sse2_block>(s, n); }

}  // namespace wl

#endif
