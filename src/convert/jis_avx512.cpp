// 7-bit JIS to Shift-JIS 64 bytes a step, escapes included, for processors
// with AVX-512.  Every byte of a block gets its state (copied, converted as
// the first or second byte of a pair, or dropped as part of an escape) from
// bit masks over the block, and the bytes kept are packed together; so a
// step costs the same however many escapes the block holds, where a walk
// that stops at each escape pays a mispredicted branch for every one.
// Blocks whose escapes do anything unusual go to the byte-by-byte step.
#include "convert/jis_avx512.h"

#if WORDLOOM_AVX512

#include <immintrin.h>

#include <bit>

#include "convert/jis_escapes.h"

namespace wl {

namespace {

constexpr std::ptrdiff_t block = 64;
constexpr std::uint64_t even_places = 0x5555555555555555u;
constexpr std::uint64_t odd_places = ~even_places;

WORDLOOM_TARGET_AVX512 __m512i splat(int byte) noexcept { return _mm512_set1_epi8(static_cast<char>(byte)); }

WORDLOOM_TARGET_AVX512 __m512i load(const unsigned char *p) noexcept { return _mm512_loadu_si512(p); }

// Bit k set where an odd number of bits 0 to k of bits are: multiplying
// by all ones without carries sums every bit with those below it.
WORDLOOM_TARGET_AVX512 std::uint64_t prefix_parity(std::uint64_t bits) noexcept
{
    const __m128i product = _mm_clmulepi64_si128(_mm_cvtsi64_si128(static_cast<long long>(bits)), _mm_set1_epi8(-1), 0);
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(product));
}

// The bytes outside first to first + width, counted on from first.
WORDLOOM_TARGET_AVX512 __mmask64 outside_range(__m512i bytes, __m512i first, __m512i width) noexcept
{
    return _mm512_cmpgt_epu8_mask(_mm512_sub_epi8(bytes, first), width);
}

// What jis_to_sjis makes of each byte below 0x80 as a first byte (row),
// and as a second byte (cell) after an odd row; bytes outside the JIS
// range give 0.  After an even row a cell only moves on by after_even_row.
struct sjis_byte_tables {
    alignas(64) unsigned char lead[128];
    alignas(64) unsigned char odd_row_trail[128];

    constexpr sjis_byte_tables() : lead(), odd_row_trail()
    {
        for (unsigned b = 0x21; b <= 0x7E; ++b) {
            lead[b] = static_cast<unsigned char>(jis_to_sjis(static_cast<std::uint16_t>(b << 8 | 0x21)) >> 8);
            odd_row_trail[b] = static_cast<unsigned char>(jis_to_sjis(static_cast<std::uint16_t>(0x21 << 8 | b)));
        }
    }
};

constexpr sjis_byte_tables sjis_bytes;

constexpr int after_even_row = static_cast<unsigned char>(jis_to_sjis(0x2221)) - 0x21;

// One of the tables above in two registers, looked up 64 bytes at a time
// by the low seven bits of each.
class byte_table {
public:
    WORDLOOM_TARGET_AVX512 explicit byte_table(const unsigned char (&table)[128]) noexcept
        : low_(load(table)), high_(load(table + 64))
    {
    }

    // The bytes of v with those picked by the mask looked up: the others
    // stay as they are.
    WORDLOOM_TARGET_AVX512 __m512i at(__mmask64 picked, __m512i v) const noexcept
    {
        return _mm512_mask2_permutex2var_epi8(low_, v, picked, high_);
    }

private:
    __m512i low_;
    __m512i high_;
};

// The text with the bytes of its pairs converted: the first bytes, the
// second bytes after an odd row and those after an even one, each given
// by a mask.  The other bytes stay as they are.  The second bytes are
// looked up by what the first step left in their places, themselves.
class pair_converter {
public:
    WORDLOOM_TARGET_AVX512 pair_converter() noexcept
        : lead_(sjis_bytes.lead), odd_row_trail_(sjis_bytes.odd_row_trail), even_step_(splat(after_even_row))
    {
    }

    WORDLOOM_TARGET_AVX512 __m512i operator()(__m512i text, __mmask64 firsts, __mmask64 after_odd,
                                              __mmask64 after_even) const noexcept
    {
        const __m512i leads = lead_.at(firsts, text);
        const __m512i trails = odd_row_trail_.at(after_odd, leads);
        return _mm512_mask_add_epi8(trails, after_even, trails, even_step_);
    }

private:
    byte_table lead_;
    byte_table odd_row_trail_;
    __m512i even_step_;
};

// What one block hands the next: the last byte's state, and what of it
// goes on past the block's end.  All but inside are 0 or 1.
struct block_carry {
    // All ones inside a run, else zero.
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
    // Whether the last byte is an odd row, for a pair that goes on.
    __mmask64 odd_row;
};

// v, kept in a register of its own: GCC would otherwise build each
// constant again from a general register in every step.
WORDLOOM_TARGET_AVX512 __m512i pinned(__m512i v) noexcept
{
    __asm__("" : "+v"(v));
    return v;
}

constexpr std::uint64_t last_bit(std::uint64_t bits) noexcept { return bits >> 63; }

block_carry carry_at(const jis_walk &at) noexcept
{
    // A run's pairs start at the walk's position, an even place: the
    // block takes a run that goes on before its first pair as one that
    // begins there.
    const std::uint64_t in_run = at.in_run;
    return {0 - in_run, 0, in_run & at.paired, 0, 0};
}

// The walk as it stands at the start of the block at r, for the byte-by-
// byte step to go on from: an escape or a pair that the last block began
// is taken again from its first byte.
jis_walk walk_at(const unsigned char *r, unsigned char *w, const block_carry &c) noexcept
{
    // The tail is the last two bytes of an escape begun at the block's
    // last byte, or the last one of an escape begun a byte before.  The
    // checks let only a closing sequence after a pair, or an opening one,
    // through, so paired holds whenever it is read.
    const bool in_run = c.inside != 0;
    if (c.escape_tail != 0)
        return {r - (c.escape_tail == 3 ? 1 : 2), w, !in_run, true};
    if (c.pair_goes_on != 0)
        return {r - 1, w - 1, true, true};
    return {r, w, in_run, c.after_pair != 0};
}

}  // namespace

WORDLOOM_TARGET_AVX512 jis_walk jis_blocks_avx512(jis_walk at, const unsigned char *end) noexcept
{
    const unsigned char *r = at.r;
    unsigned char *w = at.w;
    block_carry carry = carry_at(at);
    const pair_converter convert;
    const __m512i escape_byte = pinned(splat(esc));
    const __m512i dollar = pinned(splat('$'));
    const __m512i parenthesis = pinned(splat('('));
    const __m512i bit_1 = pinned(splat(2));
    const __m512i bit_3 = pinned(splat(8));
    const __m512i b_or_at = pinned(splat('B'));
    const __m512i b_or_j = pinned(splat('J'));
    const __m512i below_jis_range = pinned(splat(0x21));
    const __m512i jis_range_width = pinned(splat(0x5D));
    const __m512i low_bit = pinned(splat(1));
    // The even places in a general register of their own, and the odd
    // ones as what they leave: GCC would otherwise keep both in mask
    // registers and move them out in every step.
    std::uint64_t evens = even_places;
    __asm__("" : "+r"(evens));
    // Each block reads two bytes past itself, to know its last escape.
    while (end - r > block + 2) {
        const __m512i text = load(r);
        const __m512i second = load(r + 1);
        const __m512i third = load(r + 2);
        const std::uint64_t escapes = _mm512_cmpeq_epi8_mask(text, escape_byte);
        // B and @ differ in bit 1 alone, B and J in bit 3 alone.
        const std::uint64_t opening = escapes & _mm512_cmpeq_epi8_mask(second, dollar) &
                                      _mm512_cmpeq_epi8_mask(_mm512_or_si512(third, bit_1), b_or_at);
        const std::uint64_t closing = escapes & _mm512_cmpeq_epi8_mask(second, parenthesis) &
                                      _mm512_cmpeq_epi8_mask(_mm512_or_si512(third, bit_3), b_or_j);
        const std::uint64_t outside = outside_range(text, below_jis_range, jis_range_width);
        // Each escape switches between copying and converting.
        const std::uint64_t inside = prefix_parity(escapes) ^ carry.inside;
        const std::uint64_t dropped = escapes | escapes << 1 | escapes << 2 | carry.escape_tail;
        const std::uint64_t run = inside & ~dropped;
        // A run's pairs begin at its first byte; adding a run's first bit
        // to it carries through the run, which clears the runs begun at an
        // odd place.  A run that goes on from the block before begins its
        // pairs again at the block's first byte, an even place, unless that
        // byte is the second of a pair, and then at odd places: the carry
        // decides only that byte, so the odd starts need none of it, and
        // the step that hands it on is short.
        const std::uint64_t odd_run_starts = run & ~(run << 1) & ~evens;
        const std::uint64_t odd_runs = run & ~(run + (odd_run_starts | carry.pair_goes_on));
        const std::uint64_t firsts = run & (odd_runs ^ evens);
        const std::uint64_t seconds = run & ~firsts;
        // Every escape opens a run outside one or closes it right after a
        // pair, every byte of a run's pairs lies in the JIS range, and a
        // pair begun by the block before ends in this one.  Anything else
        // (an escape that is only bytes, one in the middle of a pair, a run
        // closed before its first pair, a pair that becomes two zero bytes)
        // goes byte by byte.
        const std::uint64_t closers = escapes & ~inside;
        const std::uint64_t unusual = (opening ^ (escapes & inside)) | (closing ^ closers) |
                                      (closers & ~(seconds << 1 | carry.after_pair)) | (carry.pair_goes_on & ~run) |
                                      (run & outside);
        if (unusual != 0) {
            const unsigned char *const block_end = r + block;
            jis_walk bytewise = walk_at(r, w, carry);
            while (bytewise.r < block_end)
                jis_step(bytewise);
            r = bytewise.r;
            w = bytewise.w;
            carry = carry_at(bytewise);
            continue;
        }
        // A second byte's row is the byte before it, the last block's last
        // byte for the first.
        const __mmask64 odd = _mm512_test_epi8_mask(text, low_bit);
        const __mmask64 after_odd_row = _kor_mask64(_kshiftli_mask64(odd, 1), carry.odd_row);
        const __m512i result =
            convert(text, firsts, _kand_mask64(seconds, after_odd_row), _kandn_mask64(after_odd_row, seconds));
        const std::uint64_t kept = ~dropped;
        const unsigned count = static_cast<unsigned>(std::popcount(kept));
        // The result is never longer than the text, and the write position
        // never ahead of the read position: the store covers only bytes
        // this block has already read.
        _mm512_mask_storeu_epi8(w, _bzhi_u64(~std::uint64_t{0}, count), _mm512_maskz_compress_epi8(kept, result));
        w += count;
        r += block;
        // The last place is odd: a byte of a run there is a first byte
        // where the run's pairs go at odd places, else a second one.
        carry = {0 - last_bit(inside), escapes >> 63 | escapes >> 62, last_bit(run & ~odd_runs), last_bit(odd_runs),
                 _kshiftri_mask64(odd, 63)};
        // A block that lay wholly inside a run may be the start of a long
        // one: the blocks after it that hold nothing but pairs are
        // converted as they stand, with no bit masks to work out and
        // nothing to pack.  Text whose runs are shorter than a block seldom
        // gets here, and pays only this test.
        if (~run == 0) {
            jis_walk pairs = walk_at(r, w, carry);
            while (end - pairs.r > block + 2) {
                const __m512i text_pairs = load(pairs.r);
                // No byte outside the JIS range leaves no room for an escape
                // or the terminator.
                if (outside_range(text_pairs, below_jis_range, jis_range_width) != 0)
                    break;
                // The 32 pairs each begin at an even place.
                const __mmask64 after_odd_row =
                    _kand_mask64(_kshiftli_mask64(_mm512_test_epi8_mask(text_pairs, low_bit), 1), odd_places);
                _mm512_storeu_si512(
                    pairs.w, convert(text_pairs, even_places, after_odd_row, _kxor_mask64(after_odd_row, odd_places)));
                pairs.r += block;
                pairs.w += block;
            }
            r = pairs.r;
            w = pairs.w;
            carry = carry_at(pairs);
        }
    }
    return walk_at(r, w, carry);
}

}  // namespace wl

#endif
