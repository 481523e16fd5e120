// EUC-JP to Shift-JIS 64 bytes at a time, for processors with AVX-512: the
// shared walk over stretches of blocks, included below and compiled for
// AVX-512 with the rest of the file, and this width's own steps through
// the blocks, which hold the bytes that begin a pair as a bit mask over
// the block, so that each output byte is chosen by a masked move.
#include "convert/euc_avx512.h"

#if WORDLOOM_AVX512

#include <immintrin.h>

#include <array>

#if defined(__clang__)
#pragma clang attribute push(                                                                                          \
    __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi,bmi2,pclmul,popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi,bmi2,pclmul,popcnt")
#endif

#include "convert/euc_blocks.h"

namespace wl {

namespace {

// What euc::blocks needs around its steps, on 64 bytes, and the steps
// themselves, for blocks of whole pairs and of mixed bytes (below).
struct avx512_block {
    using bytes = __m512i;
    static constexpr std::size_t width = 64;
    static constexpr std::uint64_t all_bits = ~std::uint64_t{0};

    static bytes load(const unsigned char *p) noexcept { return _mm512_loadu_si512(p); }
    static void store(unsigned char *p, bytes v) noexcept { _mm512_storeu_si512(p, v); }

    // A block's moved bytes, carried in a register: taking out its last
    // byte each step would put a move out of the register on every block.
    using carry = __m512i;
    static carry no_carry() noexcept { return _mm512_setzero_si512(); }
    static unsigned char carried_byte(carry c) noexcept
    {
        alignas(64) unsigned char last[width];
        _mm512_store_si512(last, c);
        return last[width - 1];
    }

    static std::size_t whole_pairs(unsigned char *s, std::size_t i, std::size_t n) noexcept;
    static void mixed_blocks(unsigned char *s, std::size_t limit, euc::block_walk<avx512_block> &at) noexcept;
};

constexpr std::uint64_t odd_places = 0xAAAAAAAAAAAAAAAAu;

__m512i splat(int byte) noexcept { return _mm512_set1_epi8(static_cast<char>(byte)); }

// Bit k set where byte k lies in 0xA1-0xFE, the range of both bytes of a
// valid pair, among the bytes of within: moved down by 0xA1, the range is
// 0-0x5D.
__mmask64 in_pair_range(__mmask64 within, __m512i b) noexcept
{
    return _mm512_mask_cmple_epu8_mask(within, _mm512_sub_epi8(b, splat(0xA1)), splat(0x5D));
}

// Bit k set where byte k is a lead byte, given which bytes lie in the pair
// range.  In text of ASCII and pairs those are all the bytes with the top
// bit set; only a block with 0x80-0xA0 or 0xFF in it needs 0x8E and
// 0x90-0x9F looked for.
std::uint64_t lead_bits(__m512i b, __mmask64 in_range) noexcept
{
    const std::uint64_t in_range_bits = _cvtmask64_u64(in_range);
    if (_cvtmask64_u64(_mm512_movepi8_mask(b)) == in_range_bits) [[likely]]
        return in_range_bits;
    const __mmask64 single_shift = _mm512_cmpeq_epi8_mask(b, splat(0x8E));
    const __mmask64 row_9 = _mm512_cmpeq_epi8_mask(_mm512_and_si512(b, splat(0xF0)), splat(0x90));
    return in_range_bits | _cvtmask64_u64(_kor_mask64(single_shift, row_9));
}

// Which lead bytes begin a pair, given all ones in taken when byte 0 is the
// second byte of a pair begun before the block.  Taking byte 0 moves the
// pairs of the run of leads at place 0 by one place and leaves the rest,
// so the answer for a free byte 0 is worked out first, and the run flipped
// after: the blocks wait on each other for two operations only.
std::uint64_t starts_given(std::uint64_t leads, std::uint64_t taken) noexcept
{
    const std::uint64_t free = euc::pair_starts<avx512_block>(leads, 0);
    const std::uint64_t run_at_0 = leads & ~(leads + 1);
    return free ^ (run_at_0 & taken);
}

// The Shift-JIS lead of each byte of here taken as the first of a pair,
// zero outside valid: jis_to_sjis's (j + 1) / 2 + 0x70, with 0x40 more
// from 0xDF on, is the rounded mean of the EUC byte and 0x60, or 0xE0 from
// 0xDF on.
__m512i sjis_leads(__m512i here, __mmask64 valid) noexcept
{
    const __m512i low_rows = _mm512_maskz_avg_epu8(valid, here, splat(0x60));
    return _mm512_mask_add_epi8(low_rows, _mm512_mask_cmpge_epu8_mask(valid, here, splat(0xDF)), low_rows, splat(0x40));
}

// The Shift-JIS trail of each pair beginning here, in the first byte's
// place, zero outside valid: after - 2 in even rows; in odd rows after -
// 0x60, one less below 0xE0, to step over 0x7F.
__m512i sjis_trails(__m512i here, __m512i after, __mmask64 valid) noexcept
{
    const __mmask64 odd_row = _mm512_mask_test_epi8_mask(valid, here, splat(1));
    const __mmask64 odd_row_low = _mm512_mask_cmplt_epu8_mask(odd_row, after, splat(0xE0));
    const __m512i even_rows = _mm512_maskz_sub_epi8(valid, after, splat(2));
    const __m512i odd_rows = _mm512_mask_sub_epi8(even_rows, odd_row, after, splat(0x60));
    return _mm512_mask_sub_epi8(odd_rows, odd_row_low, after, splat(0x61));
}

// Where byte k of a block moved one place on comes from, among the 128
// bytes of the block before and the block: byte 63 + k.
constexpr std::array<unsigned char, 64> one_place_back = [] {
    std::array<unsigned char, 64> from{};
    for (std::size_t k = 0; k < from.size(); ++k)
        from[k] = static_cast<unsigned char>(63 + k);
    return from;
}();

// Every byte moved one place on, with the last byte of before at place 0.
__m512i one_place_on(__m512i v, __m512i before) noexcept
{
    return _mm512_permutex2var_epi8(before, _mm512_loadu_si512(one_place_back.data()), v);
}

}  // namespace

// Blocks of nothing but valid pairs from i, the first beginning at i: each
// pair's lead and trail, worked out at its first byte, packed into its two
// places.  Returns where they end.
std::size_t avx512_block::whole_pairs(unsigned char *s, std::size_t i, std::size_t n) noexcept
{
    for (; i + width <= n; i += width) {
        const __m512i here = load(s + i);
        if (_cvtmask64_u64(in_pair_range(~__mmask64{0}, here)) != all_bits)
            break;
        const __m512i trails = _mm512_slli_epi16(sjis_trails(here, load(s + i + 1), all_bits), 8);
        store(s + i, _mm512_mask_mov_epi8(sjis_leads(here, all_bits), odd_places, trails));
    }
    return i;
}

// Blocks of any bytes, 64 at a time, with no branch on the text but the one
// for unusual bytes.  Every byte is converted as the first byte of a pair;
// where a pair begins its trail, and elsewhere the byte after, is moved one
// place on.  That puts every second byte in its place along with every
// byte that stands alone, and one masked move on the pair starts then puts
// in the leads.
void avx512_block::mixed_blocks(unsigned char *s, std::size_t limit, euc::block_walk<avx512_block> &at) noexcept
{
    auto [i, taken_bit, moved_before] = at;
    // With byte i free, the byte that comes in at place 0 is its own (the
    // terminator at most).
    if (taken_bit == 0)
        moved_before = _mm512_set1_epi8(static_cast<char>(s[i]));
    std::uint64_t taken = 0 - taken_bit;
    // A block reads one byte past itself, the terminator at most.
    for (; i + width <= limit; i += width) {
        const __m512i here = load(s + i);
        const __m512i after = load(s + i + 1);
        const __mmask64 here_in_range = in_pair_range(~__mmask64{0}, here);
        const __mmask64 valid = in_pair_range(here_in_range, after);
        const std::uint64_t starts = starts_given(lead_bits(here, here_in_range), taken);

        const __mmask64 first = _cvtu64_mask64(starts);
        const __m512i to_move = _mm512_mask_mov_epi8(after, first, sjis_trails(here, after, valid));
        store(s + i, _mm512_mask_mov_epi8(one_place_on(to_move, moved_before), first, sjis_leads(here, valid)));
        moved_before = to_move;
        taken = 0 - (starts >> 63);
    }
    at = {i, taken & 1, moved_before};
}

}  // namespace wl

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

// Outside the region, so that its target is the declaration's alone.
WORDLOOM_TARGET_AVX512 std::size_t wl::euc_blocks_avx512(unsigned char *s, std::size_t n) noexcept
{
    return euc::blocks<avx512_block>(s, n);
}

#endif
