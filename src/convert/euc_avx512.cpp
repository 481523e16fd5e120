// EUC-JP to Shift-JIS 64 bytes at a time, for processors with AVX-512: the
// arithmetic of the narrower kernels, with the bytes that begin and end a
// pair held as bit masks over the block, so that each output byte is
// chosen by a masked move rather than by spreading bits into lanes.
#include "convert/euc_avx512.h"

#if WORDLOOM_AVX512

#include <immintrin.h>

#include <cstdint>

namespace wl {

namespace {

constexpr std::size_t block = 64;
constexpr std::uint64_t even_places = 0x5555555555555555u;
constexpr std::uint64_t odd_places = ~even_places;

WORDLOOM_TARGET_AVX512 __m512i splat(int byte) noexcept { return _mm512_set1_epi8(static_cast<char>(byte)); }

// Bit k set where byte k lies from low to high.
WORDLOOM_TARGET_AVX512 __mmask64 in_range(__m512i b, int low, int high) noexcept
{
    return _mm512_cmple_epu8_mask(_mm512_sub_epi8(b, splat(low)), splat(high - low));
}

// Bit k set where byte k is an EUC lead byte: 0x8E, 0x90-0x9F, 0xA1-0xFE.
WORDLOOM_TARGET_AVX512 std::uint64_t lead_bits(__m512i b) noexcept
{
    return _cvtmask64_u64(_kor_mask64(_mm512_cmpeq_epi8_mask(b, splat(0x8E)),
                                      _kor_mask64(in_range(b, 0x90, 0x9F), in_range(b, 0xA1, 0xFE))));
}

// x, held in a general register from here on.  Without BMI's and-not the
// compiler would take the and-nots below to mask registers, and the moves
// between the two kinds of register would cost more than the sums.
std::uint64_t in_register(std::uint64_t x) noexcept
{
    asm("" : "+r"(x));
    return x;
}

// Which lead bytes begin a pair: in a run of lead bytes, pairs begin at the
// run's first byte and every second one after it.  Adding a run's first
// bit to the run carries through it and clears it, which picks out the
// runs that begin at even places.
std::uint64_t pair_starts(std::uint64_t leads) noexcept
{
    const std::uint64_t run_starts = leads & in_register(~(leads << 1));
    const std::uint64_t from_even = leads & in_register(~(leads + (run_starts & even_places)));
    return (from_even & even_places) | (leads & in_register(~from_even) & odd_places);
}

// Every byte moved one place on, with the last byte of before at place 0.
WORDLOOM_TARGET_AVX512 __m512i one_place_on(__m512i v, __m512i before) noexcept
{
    // Lanes 3, 0, 1 and 2 of before:v, then each lane's bytes moved on by
    // one with the last byte of the lane below.  (The masked form, with
    // every lane kept, leaves nothing undefined for the compiler to warn of.)
    return _mm512_alignr_epi8(v, _mm512_maskz_alignr_epi64(0xFF, v, before, 6), 15);
}

}  // namespace

WORDLOOM_TARGET_AVX512 std::size_t euc_blocks_avx512(unsigned char *s, std::size_t n) noexcept
{
    std::size_t i = 0;
    std::uint64_t taken = 0;                  // byte i is the second byte of a pair begun at i - 1
    __m512i trails = _mm512_setzero_si512();  // the previous block's second bytes, at their pairs' first
    // A block reads one byte past itself, the terminator at most.
    for (; i + block <= n; i += block) {
        const __m512i here = _mm512_loadu_si512(s + i);
        const __m512i after = _mm512_loadu_si512(s + i + 1);
        // Both answers are worked out before the previous block's is known,
        // so the blocks do not wait on each other.
        const std::uint64_t leads = in_register(lead_bits(here));
        const std::uint64_t starts_free = pair_starts(leads);
        const std::uint64_t starts_taken = pair_starts(leads & ~std::uint64_t{1});
        const std::uint64_t starts = taken != 0 ? starts_taken : starts_free;

        const __mmask64 valid = _kand_mask64(in_range(here, 0xA1, 0xFE), in_range(after, 0xA1, 0xFE));
        const __m512i halved = _mm512_and_si512(_mm512_srli_epi16(_mm512_sub_epi8(here, splat(0x7F)), 1), splat(0x7F));
        const __m512i lead =
            _mm512_mask_add_epi8(_mm512_add_epi8(halved, splat(0x70)), _mm512_cmpge_epu8_mask(here, splat(0xDF)),
                                 halved, splat(0x70 + 0x40));
        // Two JIS rows share a lead byte: the odd row takes the low half of
        // the trail range, skipping 0x7F.
        const __m512i low_half =
            _mm512_mask_sub_epi8(splat(0x5F), _mm512_cmpge_epu8_mask(after, splat(0xE0)), splat(0x5F), splat(1));
        const __m512i trail =
            _mm512_mask_sub_epi8(_mm512_sub_epi8(after, splat(2)), _mm512_test_epi8_mask(here, splat(1)),
                                 _mm512_sub_epi8(after, splat(2)), low_half);

        const __m512i valid_trails = _mm512_maskz_mov_epi8(valid, trail);
        const __mmask64 first = _cvtu64_mask64(starts);
        const __mmask64 second = _cvtu64_mask64(starts << 1 | taken);
        __m512i out = _mm512_mask_mov_epi8(here, first, _mm512_maskz_mov_epi8(valid, lead));
        out = _mm512_mask_mov_epi8(out, second, one_place_on(valid_trails, trails));
        _mm512_storeu_si512(s + i, out);
        trails = valid_trails;
        taken = starts >> 63;
    }
    // A pair begun at the last byte of a block is finished here, so the
    // scalar walk starts on a character.
    if (taken != 0) {
        alignas(64) unsigned char last[block];
        _mm512_store_si512(last, trails);
        s[i] = last[block - 1];
        ++i;
    }
    return i;
}

}  // namespace wl

#endif
