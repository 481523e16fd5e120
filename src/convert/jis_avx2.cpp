// 7-bit JIS to Shift-JIS 64 bytes a step, escapes included, for processors
// with AVX2.  Every byte of a block gets its state (copied, converted as
// the first or second byte of a pair, or dropped as part of an escape) from
// bit masks over the block, and the bytes kept are packed together eight at
// a time through a shuffle table; so a step costs the same however many
// escapes the block holds, where a walk that stops at each escape pays a
// mispredicted branch for every one.  Blocks whose escapes do anything
// unusual, or whose runs hold a byte outside the JIS range, go to the
// byte-by-byte step; long runs of nothing but pairs to the walk of whole
// pairs, included below with what it shares with the SSE2 kernel.
#include "convert/jis_avx2.h"

#if WORDLOOM_AVX2

#include <immintrin.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "convert/jis_escapes.h"

// The same instruction sets as WORDLOOM_TARGET_AVX2, which the processor
// check asks for together.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,bmi,pclmul,popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,bmi,pclmul,popcnt")
#endif

#include "convert/jis_blocks.h"

namespace wl {

namespace {

// The operations jis::whole_pairs needs, on 32 bytes.
struct avx2_block {
    using bytes = __m256i;
    static constexpr std::size_t width = 32;
    static constexpr std::size_t step = 2 * width;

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
};

constexpr std::ptrdiff_t block = 64;
constexpr std::uint64_t even_places = 0x5555555555555555u;
constexpr std::uint64_t odd_places = ~even_places;

using row32 = std::array<unsigned char, 32>;

constexpr row32 filled(unsigned char value) noexcept
{
    row32 bytes{};
    bytes.fill(value);
    return bytes;
}

// Each byte's place among the 64 bits of a mask: the byte of the mask its
// bit is in (from first on), and the bit alone.
constexpr row32 mask_byte_places(unsigned first) noexcept
{
    row32 places{};
    for (unsigned k = 0; k < 32; ++k)
        places[k] = static_cast<unsigned char>(first + k / 8);
    return places;
}

constexpr row32 mask_bits() noexcept
{
    row32 bits{};
    for (unsigned k = 0; k < 32; ++k)
        bits[k] = static_cast<unsigned char>(1u << (k % 8));
    return bits;
}

// For each set of kept bytes among eight, as bits, the places of the kept
// ones in order from first on, one a byte from the lowest.
constexpr std::array<std::uint64_t, 256> kept_places(unsigned first) noexcept
{
    std::array<std::uint64_t, 256> table{};
    for (unsigned kept = 0; kept < 256; ++kept) {
        unsigned count = 0;
        for (unsigned k = 0; k < 8; ++k)
            if ((kept >> k & 1) != 0)
                table[kept] |= std::uint64_t{first + k} << (8 * count++);
    }
    return table;
}

// The 32-byte values and the tables the block step works with.  The step reads them from
// memory through a pointer the compiler cannot see through, so that it
// takes them as operands; knowing them, it would build each one again from
// a general register in every step, as they do not all fit in registers.
struct block_constants {
    alignas(32) row32 escape = filled(esc);
    alignas(32) row32 dollar = filled('$');
    alignas(32) row32 parenthesis = filled('(');
    // B and @ differ in bit 1 alone, B and J in bit 3 alone.
    alignas(32) row32 bit_1 = filled(2);
    alignas(32) row32 bit_3 = filled(8);
    alignas(32) row32 letter_b = filled('B');
    alignas(32) row32 letter_j = filled('J');
    // Adding this moves the JIS range to the bottom of the signed bytes,
    // where it ends at the other.
    alignas(32) row32 to_signed_range = filled(0x80 - 0x21);
    alignas(32) row32 signed_range_end = filled(0x80 - 0x21 + 0x7E);
    // The lead byte of a row is half the row, rounded up, plus the first
    // base, or the second from row 0x5F on; the trail byte is the cell
    // plus 0x7E after an even row, and after an odd one 0x1F, or 0x20 from
    // cell 0x60 on.
    alignas(32) row32 last_lower_row = filled(0x5E);
    // Averaging with twice the first base adds it to the half.
    alignas(32) row32 twice_lower_rows_base = filled(2 * 0x70);
    alignas(32) row32 upper_rows_step = filled(0x40);
    alignas(32) row32 after_even_row = filled(0x7E);
    alignas(32) row32 after_odd_row = filled(0x1F);
    alignas(32) row32 last_lower_cell = filled(0x5F);
    alignas(32) row32 low_mask_bytes = mask_byte_places(0);
    alignas(32) row32 high_mask_bytes = mask_byte_places(4);
    alignas(32) row32 mask_bit = mask_bits();
    // The first and the second eight bytes of sixteen, as a byte shuffle
    // within sixteen bytes takes them.
    alignas(64) std::array<std::uint64_t, 256> first_eight_places = kept_places(0);
    alignas(64) std::array<std::uint64_t, 256> second_eight_places = kept_places(8);
};

constexpr block_constants constants{};

// The values the escape checks use most, loaded once before the blocks
// so that they stay in registers; the rest are read from the constants,
// as holding more makes GCC spill others to the stack.
struct held_constants {
    __m256i escape;
    __m256i letter_b;
    __m256i to_signed_range;
    __m256i signed_range_end;
};

__m256i load(const unsigned char *p) noexcept { return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)); }

__m256i get(const row32 &bytes) noexcept { return _mm256_load_si256(reinterpret_cast<const __m256i *>(bytes.data())); }

// The bits of two 32-byte masks, the first in the low half.
std::uint64_t bits_of(__m256i low, __m256i high) noexcept
{
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

// Bit k set where an odd number of bits 0 to k of bits are: multiplying
// by all ones without carries sums every bit with those below it.
std::uint64_t prefix_parity(std::uint64_t bits) noexcept
{
    const __m128i product = _mm_clmulepi64_si128(_mm_cvtsi64_si128(static_cast<long long>(bits)), _mm_set1_epi8(-1), 0);
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(product));
}

// All-ones bytes where the two bytes after an escape would make it an
// opening or a closing sequence, given those bytes a place and two places
// on.
__m256i opening_at(__m256i second, __m256i third, const block_constants &k, const held_constants &h) noexcept
{
    return _mm256_and_si256(_mm256_cmpeq_epi8(second, get(k.dollar)),
                            _mm256_cmpeq_epi8(_mm256_or_si256(third, get(k.bit_1)), h.letter_b));
}

__m256i closing_at(__m256i second, __m256i third, const block_constants &k) noexcept
{
    return _mm256_and_si256(_mm256_cmpeq_epi8(second, get(k.parenthesis)),
                            _mm256_cmpeq_epi8(_mm256_or_si256(third, get(k.bit_3)), get(k.letter_j)));
}

// All-ones bytes where b lies outside the JIS range.
__m256i outside_jis_range(__m256i b, const held_constants &h) noexcept
{
    return _mm256_cmpgt_epi8(_mm256_add_epi8(b, h.to_signed_range), h.signed_range_end);
}

// What jis_to_sjis makes of each byte of the JIS range as the first byte
// of a pair.
__m256i leads(__m256i row, const block_constants &k) noexcept
{
    const __m256i upper_rows = _mm256_and_si256(_mm256_cmpgt_epi8(row, get(k.last_lower_row)), get(k.upper_rows_step));
    return _mm256_add_epi8(_mm256_avg_epu8(row, get(k.twice_lower_rows_base)), upper_rows);
}

// ... and as the second byte after the byte of row at the same place.
__m256i trails(__m256i cell, __m256i row, const block_constants &k) noexcept
{
    const __m256i after_even = _mm256_add_epi8(cell, get(k.after_even_row));
    const __m256i after_odd =
        _mm256_sub_epi8(_mm256_add_epi8(cell, get(k.after_odd_row)), _mm256_cmpgt_epi8(cell, get(k.last_lower_cell)));
    // A sixteen-bit shift puts each byte's low bit in its own top bit.
    return _mm256_blendv_epi8(after_even, after_odd, _mm256_slli_epi16(row, 7));
}

// The 32 bytes before those of v: the last byte of before, the register
// of the 32 bytes before v, and then v's first 31.
__m256i bytes_before(__m256i v, __m256i before) noexcept
{
    return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(before, v, 0x21), 15);
}

// The 32 bytes one place and two places on from each of low and high,
// the two registers of a block, given last, the 32 bytes from 34 on.
// Shifted out of the registers already loaded, with six operations in
// place of three loads, which runs faster: the step already issues many
// loads, most of its constants being operands in memory.
struct following {
    __m256i next_low;
    __m256i next_high;
    __m256i after_next_low;
    __m256i after_next_high;
};

following bytes_after(__m256i low, __m256i high, __m256i last) noexcept
{
    const __m256i middle = _mm256_permute2x128_si256(low, high, 0x21);
    // The top half of high, then the two bytes after high at the bottom of
    // the other half.
    const __m256i high_end = _mm256_permute2x128_si256(high, _mm256_srli_si256(last, 14), 0x31);
    return {_mm256_alignr_epi8(middle, low, 1), _mm256_alignr_epi8(high_end, high, 1),
            _mm256_alignr_epi8(middle, low, 2), last};
}

// All-ones bytes where bits has a bit set: bits 0 to 31 in low, 32 to 63
// in high.  Each byte takes the byte of bits its bit is in, and keeps that
// bit alone.
struct byte_masks {
    __m256i low;
    __m256i high;
};

byte_masks spread(std::uint64_t bits, const block_constants &k) noexcept
{
    const __m256i all = _mm256_set1_epi64x(static_cast<long long>(bits));
    const __m256i bit = get(k.mask_bit);
    const __m256i low = _mm256_and_si256(_mm256_shuffle_epi8(all, get(k.low_mask_bytes)), bit);
    const __m256i high = _mm256_and_si256(_mm256_shuffle_epi8(all, get(k.high_mask_bytes)), bit);
    return {_mm256_cmpeq_epi8(low, bit), _mm256_cmpeq_epi8(high, bit)};
}

// Writes the bytes of v whose bits are set in kept, in order, at out, and
// returns how many.  Each eight bytes are packed in place and written
// whole where the last ones ended, so up to eight bytes after the count
// are written too, and none past out + 32.  Where each eight go is
// counted from the mask, which takes no load.
std::size_t pack(unsigned char *out, __m256i v, std::uint32_t kept, const block_constants &k) noexcept
{
    const auto places = [](const std::array<std::uint64_t, 256> &table, std::uint32_t eight) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i *>(&table[eight]));
    };
    const __m256i order = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_unpacklo_epi64(places(k.first_eight_places, kept & 0xFF),
                                                  places(k.second_eight_places, kept >> 8 & 0xFF))),
        _mm_unpacklo_epi64(places(k.first_eight_places, kept >> 16 & 0xFF), places(k.second_eight_places, kept >> 24)),
        1);
    const __m256i packed = _mm256_shuffle_epi8(v, order);
    const __m128i first = _mm256_castsi256_si128(packed);
    const __m128i second = _mm256_extracti128_si256(packed, 1);
    const auto put = [](unsigned char *at, __m128i eight) { _mm_storel_epi64(reinterpret_cast<__m128i *>(at), eight); };
    put(out, first);
    put(out + std::popcount(kept & 0xFFu), _mm_unpackhi_epi64(first, first));
    put(out + std::popcount(kept & 0xFFFFu), second);
    put(out + std::popcount(kept & 0xFFFFFFu), _mm_unpackhi_epi64(second, second));
    return static_cast<std::size_t>(std::popcount(kept));
}

// What one block hands the next: the last byte's state, and what of it
// goes on past the block's end, each 0 or 1.
struct block_carry {
    // Whether the last byte is inside a run.
    std::uint64_t inside;
    // Bytes at the start of the next block that belong to an escape begun
    // in this one (bit 0 and bit 1).
    std::uint64_t escape_tail;
    // Whether the last byte is the second byte of a pair (so a closing
    // sequence may follow), or a first byte whose second is the next
    // block's first.  The last place is odd, so in the second case the
    // run's pairs go on at odd places.
    std::uint64_t after_pair;
    std::uint64_t pair_goes_on;
};

block_carry carry_at(const jis_walk &at) noexcept
{
    // A run's pairs start at the walk's position, an even place: the
    // block takes a run that goes on before its first pair as one that
    // begins there.
    const std::uint64_t in_run = at.in_run;
    return {in_run, 0, in_run & at.paired, 0};
}

// The walk as it stands at the start of the block at r, for the byte-by-
// byte step to go on from: an escape or a pair that the last block began
// is taken again from its first byte.  The packed stores may have put
// other bytes there, so the last block's last two bytes, in the top of
// text, go back first where the result has not reached.
jis_walk walk_at(const unsigned char *r, unsigned char *w, const block_carry &c, __m256i text) noexcept
{
    // The tail is the last two bytes of an escape begun at the block's
    // last byte, or the last one of an escape begun a byte before.  The
    // checks let only a closing sequence after a pair, or an opening one,
    // through, so paired holds whenever it is read.
    const bool in_run = c.inside != 0;
    if (c.escape_tail == 0 && c.pair_goes_on == 0)
        return {r, w, in_run, c.after_pair != 0};
    alignas(32) unsigned char last[32];
    _mm256_store_si256(reinterpret_cast<__m256i *>(last), text);
    // r - w is at least 1 here: the tail's first byte was dropped, or a
    // run, opened by three dropped bytes, goes on.
    unsigned char *const read = const_cast<unsigned char *>(r);
    if (read - 2 >= w)
        read[-2] = last[30];
    read[-1] = last[31];
    if (c.escape_tail != 0)
        return {r - (c.escape_tail == 3 ? 1 : 2), w, !in_run, true};
    return {r - 1, w - 1, true, true};
}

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
    const unsigned char *r = at.r;
    unsigned char *w = at.w;
    block_carry carry = carry_at(at);
    const block_constants *known = &constants;
    __asm__("" : "+r"(known));
    const block_constants &k = *known;
    const held_constants h{get(k.escape), get(k.letter_b), get(k.to_signed_range), get(k.signed_range_end)};
    // The last block's second half, whose last byte is the row of a pair
    // that goes on, and the same of its first bytes; nothing before the
    // first block, or after a block taken otherwise, which hands on no
    // pair.
    __m256i before = _mm256_setzero_si256();
    __m256i firsts_before = _mm256_setzero_si256();
    // The run bits of the last block, none after a block taken otherwise.
    std::uint64_t last_run = 0;
    // Each block reads two bytes past itself, to know its last escape.
    while (end - r > block + 2) {
        const __m256i text_low = load(r);
        const __m256i text_high = load(r + 32);
        const auto [next_low, next_high, after_next_low, after_next_high] =
            bytes_after(text_low, text_high, load(r + 34));
        const __m256i escape_byte = h.escape;
        const std::uint64_t escapes =
            bits_of(_mm256_cmpeq_epi8(text_low, escape_byte), _mm256_cmpeq_epi8(text_high, escape_byte));
        const __m256i closing_low = closing_at(next_low, after_next_low, k);
        const __m256i closing_high = closing_at(next_high, after_next_high, k);
        const std::uint64_t closing = escapes & bits_of(closing_low, closing_high);
        const std::uint64_t either =
            bits_of(_mm256_or_si256(opening_at(next_low, after_next_low, k, h), closing_low),
                    _mm256_or_si256(opening_at(next_high, after_next_high, k, h), closing_high));
        const std::uint64_t outside = bits_of(outside_jis_range(text_low, h), outside_jis_range(text_high, h));
        // Each escape switches between copying and converting: the parity
        // of the escapes up to a byte, and of the carry, which is linear.
        const std::uint64_t inside = prefix_parity(escapes ^ carry.inside);
        const std::uint64_t dropped = escapes | escapes << 1 | escapes << 2 | carry.escape_tail;
        const std::uint64_t run = inside & ~dropped;
        // A run's pairs begin at its first byte; adding a run's first bit
        // to it carries through the run, which clears the runs begun at an
        // odd place.  A run that goes on from the block before begins its
        // pairs again at the block's first byte, an even place, unless that
        // byte is the second of a pair, and then at odd places.
        const std::uint64_t run_starts = run & ~(run << 1 | carry.pair_goes_on);
        const std::uint64_t odd_runs = run & ~(run + ((run_starts & odd_places) | carry.pair_goes_on));
        const std::uint64_t firsts = run & (odd_runs ^ even_places);
        const std::uint64_t seconds = run & ~firsts;
        // Every escape opens a run outside one or closes it right after a
        // pair, and every byte of a run's pairs lies in the JIS range.
        // Anything else (an escape that is only bytes, one in the middle of
        // a pair, a run closed before its first pair, a pair that becomes
        // two zero bytes) goes byte by byte.  So a pair begun by the block
        // before ends in this one: an escape is the only byte a run drops.
        const std::uint64_t unusual = (escapes & ~either) | (closing ^ (escapes & ~inside)) |
                                      (closing & ~(seconds << 1 | carry.after_pair)) | (run & outside);
        if (unusual != 0) {
            const unsigned char *const block_end = r + block;
            jis_walk bytewise = walk_at(r, w, carry, before);
            while (bytewise.r < block_end)
                jis_step(bytewise);
            r = bytewise.r;
            w = bytewise.w;
            carry = carry_at(bytewise);
            firsts_before = _mm256_setzero_si256();
            last_run = 0;
            continue;
        }
        // In a block that passed the checks every first byte is followed
        // by its second, in the block or as the next one's first byte.
        const byte_masks first_bytes = spread(firsts, k);
        const __m256i seconds_low = bytes_before(first_bytes.low, firsts_before);
        const __m256i seconds_high = bytes_before(first_bytes.high, first_bytes.low);
        const __m256i row_low = bytes_before(text_low, before);
        const __m256i row_high = bytes_before(text_high, text_low);
        const __m256i result_low =
            _mm256_blendv_epi8(_mm256_blendv_epi8(text_low, trails(text_low, row_low, k), seconds_low),
                               leads(text_low, k), first_bytes.low);
        const __m256i result_high =
            _mm256_blendv_epi8(_mm256_blendv_epi8(text_high, trails(text_high, row_high, k), seconds_high),
                               leads(text_high, k), first_bytes.high);
        const std::uint64_t kept = ~dropped;
        // The result is never longer than the text, and the write position
        // never ahead of the read position: the stores cover only bytes
        // this block has already read.  The bytes they write after the
        // result are overwritten by what follows while 64 bytes of text
        // remain after the block, whose result is at least 12 bytes (a run
        // takes three bytes to open and three to close around at least
        // one pair); nearer the end the result goes through a buffer.
        unsigned char spare[block + 8];
        unsigned char *const out = end - r >= 2 * block ? w : spare;
        const std::size_t low_count = pack(out, result_low, static_cast<std::uint32_t>(kept), k);
        const std::size_t count =
            low_count + pack(out + low_count, result_high, static_cast<std::uint32_t>(kept >> 32), k);
        if (out == spare)
            std::memcpy(w, spare, count);
        w += count;
        r += block;
        carry = {inside >> 63, escapes >> 63 | escapes >> 62, seconds >> 63, firsts >> 63};
        before = text_high;
        firsts_before = first_bytes.high;
        // Two blocks in a row that lay wholly inside a run may be the start
        // of a long one: the blocks after them that hold nothing but pairs
        // are converted as they stand, with no bit masks to work out and
        // nothing to pack.  One such block is not enough: in prose, runs
        // of a block or so are common and the block after them holds an
        // escape, so the walk of pairs would stop at once, and the test
        // would go the unexpected way at random.  Two are rare there, so
        // the one test on both seldom goes that way.
        const std::uint64_t run_so_far = run & last_run;
        last_run = run;
        if (~run_so_far == 0) {
            jis_walk pairs = walk_at(r, w, carry, before);
            pairs.r = jis::whole_pairs<avx2_block>(pairs.r, pairs.w, end);
            r = pairs.r;
            w = pairs.w;
            carry = carry_at(pairs);
            firsts_before = _mm256_setzero_si256();
            last_run = 0;
        }
    }
    return walk_at(r, w, carry, before);
}

#endif
