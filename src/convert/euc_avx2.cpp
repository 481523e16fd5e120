// EUC-JP to Shift-JIS in blocks of 32 bytes, for processors with AVX2: the
// shared walk over stretches of blocks, included below and compiled for
// AVX2 with the rest of the file, and this width's own steps through the
// blocks, which take blocks of mixed bytes two at a time.
#include "convert/euc_avx2.h"

#if WORDLOOM_AVX2

#include <immintrin.h>

#include <bit>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "convert/euc_blocks.h"

namespace wl {

namespace {

// What euc::blocks needs around its steps, on 32 bytes, and the steps
// themselves, for blocks of whole pairs and of mixed bytes (below).
struct avx2_block {
    using bytes = __m256i;
    static constexpr std::size_t width = 32;
    static constexpr std::uint64_t all_bits = 0xFFFFFFFF;

    static bytes load(const unsigned char *p) noexcept
    {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
    }
    static void store(unsigned char *p, bytes v) noexcept { _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), v); }
    // Pairs beginning at even places: the lead of each pair's first byte,
    // and its trail one place on.
    static bytes pairs_of(bytes lead, bytes trail) noexcept
    {
        return _mm256_or_si256(_mm256_and_si256(lead, _mm256_set1_epi16(0xFF)), _mm256_slli_epi16(trail, 8));
    }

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

    static std::size_t whole_pairs(unsigned char *s, std::size_t i, std::size_t n) noexcept;
    static void mixed_blocks(unsigned char *s, std::size_t limit, euc::block_walk<avx2_block> &at) noexcept;
};

// The masks of two blocks side by side, the second in the high half.
struct two_blocks {
    static constexpr std::uint64_t all_bits = ~std::uint64_t{0};
};

__m256i splat(int byte) noexcept { return _mm256_set1_epi8(static_cast<char>(byte)); }

// All-ones bytes where b lies in 0xA1-0xFE, the range of both bytes of a
// valid pair: moved down by 0x21, that range is the signed bytes below
// -34, so one comparison finds it.
__m256i in_pair_range(__m256i b) noexcept { return _mm256_cmpgt_epi8(splat(-34), _mm256_sub_epi8(b, splat(0x21))); }

// Bit k set where byte k is a lead byte, given which bytes lie in the pair
// range.  In text of ASCII and pairs those are all the bytes with the top
// bit set; only a block with 0x80-0xA0 or 0xFF in it needs 0x8E and
// 0x90-0x9F looked for.
std::uint32_t lead_bits(__m256i b, __m256i in_range) noexcept
{
    const std::uint32_t in_range_bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(in_range));
    if (static_cast<std::uint32_t>(_mm256_movemask_epi8(b)) == in_range_bits) [[likely]]
        return in_range_bits;
    const __m256i single_shift = _mm256_cmpeq_epi8(b, splat(0x8E));
    const __m256i row_9 = _mm256_cmpeq_epi8(_mm256_and_si256(b, splat(0xF0)), splat(0x90));
    return in_range_bits | static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(single_shift, row_9)));
}

// Which lead bytes begin a pair, given all ones in taken when byte 0 is the
// second byte of a pair begun before.  Taking byte 0 moves the pairs of the
// run of leads at place 0 by one place and leaves the rest, so the answer
// for a free byte 0 is worked out first, and the run flipped after: the
// blocks wait on each other for two operations only.  Over one block or
// two, as Width says.
template <class Width>
std::uint64_t starts_given(std::uint64_t leads, std::uint64_t taken) noexcept
{
    const std::uint64_t free = euc::pair_starts<Width>(leads, 0);
    const std::uint64_t run_at_0 = leads & ~(leads + 1);
    return free ^ (run_at_0 & taken);
}

// All ones when the last byte of the blocks whose pair starts are starts
// begins a pair.
template <class Width>
std::uint64_t last_begins_pair(std::uint64_t starts) noexcept
{
    return 0 - (starts >> (std::bit_width(Width::all_bits) - 1));
}

// The Shift-JIS lead of each byte taken as the first of a pair, valid or
// not: jis_to_sjis's (j + 1) / 2 + 0x70, with 0x40 more from 0xDF on, is
// the rounded mean of the EUC byte and 0x60, or 0xE0 from 0xDF on.  Moved
// up by 0x21, the bytes of the pair range below 0xDF are those with the
// top bit set, which picks 0x60.
__m256i sjis_leads(__m256i here) noexcept
{
    const __m256i mean_with = _mm256_blendv_epi8(splat(0xE0), splat(0x60), _mm256_add_epi8(here, splat(0x21)));
    return _mm256_avg_epu8(here, mean_with);
}

// The Shift-JIS trail of each pair beginning here, in the first byte's
// place: after - 2 in even rows; in odd rows after - 0x60, one less below
// 0xE0 (signed, below -32), to step over 0x7F.  Bit 0 of each first byte,
// shifted to its bit 7, picks the row's answer.
__m256i sjis_trails(__m256i here, __m256i after) noexcept
{
    const __m256i odd_row = _mm256_add_epi8(splat(-0x60), _mm256_cmpgt_epi8(splat(-32), after));
    return _mm256_add_epi8(after, _mm256_blendv_epi8(splat(-2), odd_row, _mm256_slli_epi16(here, 7)));
}

// One block of any bytes converted, with no branch on the text: every byte
// is converted as the first byte of a pair; where a pair begins its trail,
// and elsewhere the byte after, is moved one place on.  That puts every
// second byte in its place along with every byte that stands alone, and
// one blend on the lanes of the pair starts then puts in the leads.
// moved_before holds the block before's moved bytes.
__m256i converted(__m256i here, __m256i after, __m256i valid, __m256i first, __m256i &moved_before) noexcept
{
    const __m256i trails = _mm256_and_si256(sjis_trails(here, after), valid);
    const __m256i to_move = _mm256_blendv_epi8(after, trails, first);
    const __m256i leads = _mm256_and_si256(sjis_leads(here), valid);
    const __m256i out = _mm256_blendv_epi8(avx2_block::one_place_on(to_move, moved_before), leads, first);
    moved_before = to_move;
    return out;
}

// The bytes of a block in the pair range, and those that begin a valid
// pair with the byte after them.
struct pair_ranges {
    __m256i in_range;
    __m256i valid;
};

pair_ranges ranges_of(__m256i here, __m256i after) noexcept
{
    const __m256i in_range = in_pair_range(here);
    return {in_range, _mm256_and_si256(in_range, in_pair_range(after))};
}

}  // namespace

// Blocks of nothing but valid pairs from i, the first beginning at i: each
// pair's lead and trail, worked out at its first byte, packed into its two
// places.  Returns where they end.
std::size_t avx2_block::whole_pairs(unsigned char *s, std::size_t i, std::size_t n) noexcept
{
    for (; i + width <= n; i += width) {
        const __m256i here = load(s + i);
        if (static_cast<std::uint32_t>(_mm256_movemask_epi8(in_pair_range(here))) != all_bits)
            break;
        store(s + i, pairs_of(sjis_leads(here), sjis_trails(here, load(s + i + 1))));
    }
    return i;
}

// Blocks of any bytes, two at a time while two fit: the pair starts of both
// come from one 64-bit mask, so the work on masks and the loop's own are
// shared by 64 bytes.
void avx2_block::mixed_blocks(unsigned char *s, std::size_t limit, euc::block_walk<avx2_block> &at) noexcept
{
    auto [i, taken_bit, moved_before] = at;
    // With byte i free, the byte that comes in at place 0 is its own (the
    // terminator at most).
    if (taken_bit == 0)
        moved_before = _mm256_set1_epi8(static_cast<char>(s[i]));
    std::uint64_t taken = 0 - taken_bit;
    // A block reads one byte past itself, the terminator at most.
    for (; i + 2 * width <= limit; i += 2 * width) {
        const __m256i low = load(s + i);
        const __m256i low_after = load(s + i + 1);
        const __m256i high = load(s + i + width);
        const __m256i high_after = load(s + i + width + 1);
        const pair_ranges low_ranges = ranges_of(low, low_after);
        const pair_ranges high_ranges = ranges_of(high, high_after);
        const std::uint64_t low_leads = lead_bits(low, low_ranges.in_range);
        const std::uint64_t high_leads = lead_bits(high, high_ranges.in_range);
        const std::uint64_t starts = starts_given<two_blocks>(low_leads | high_leads << width, taken);
        store(s + i, converted(low, low_after, low_ranges.valid, lanes_of(starts), moved_before));
        store(s + i + width, converted(high, high_after, high_ranges.valid, lanes_of(starts >> width), moved_before));
        taken = last_begins_pair<two_blocks>(starts);
    }
    if (i + width <= limit) {
        const __m256i here = load(s + i);
        const __m256i after = load(s + i + 1);
        const pair_ranges ranges = ranges_of(here, after);
        const std::uint64_t starts = starts_given<avx2_block>(lead_bits(here, ranges.in_range), taken & all_bits);
        store(s + i, converted(here, after, ranges.valid, lanes_of(starts), moved_before));
        taken = last_begins_pair<avx2_block>(starts);
        i += width;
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
WORDLOOM_TARGET_AVX2 std::size_t wl::euc_blocks_avx2(unsigned char *s, std::size_t n) noexcept
{
    return euc::blocks<avx2_block>(s, n);
}

#endif
