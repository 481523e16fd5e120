// EUC-JP to Shift-JIS sixteen bytes at a time: which bytes begin a pair is
// worked out for all of them at once from the lead bytes among them, every
// byte is converted both as a first and as a second byte, and each keeps
// the version its place calls for.  No branch depends on the text, so a mix
// of pairs and single bytes costs no more than either.
#include "convert/euc_sse2.h"

#if WORDLOOM_SSE2

#include "convert/sse2_bytes.h"

namespace wl {

namespace {

using namespace sse2;

constexpr std::size_t block = 16;

// Bit k set where byte k is an EUC lead byte: 0x8E, 0x90-0x9F, 0xA1-0xFE.
unsigned lead_bits(__m128i b) noexcept
{
    const __m128i not_lead = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, splat(0x8F)), _mm_cmpeq_epi8(b, splat(0xA0))),
                                          _mm_cmpeq_epi8(b, splat(0xFF)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(not_lead, at_least(b, 0x8E))));
}

// All-ones bytes where bit k of bits is set.
__m128i lanes_of(unsigned bits) noexcept
{
    const __m128i bit = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    __m128i spread = _mm_cvtsi32_si128(static_cast<int>(bits));
    spread = _mm_unpacklo_epi8(spread, spread);
    spread = _mm_unpacklo_epi16(spread, spread);
    spread = _mm_unpacklo_epi32(spread, spread);
    return _mm_cmpeq_epi8(_mm_and_si128(spread, bit), bit);
}

// Which lead bytes begin a pair, given whether byte 0 is already taken as
// the second byte of a pair begun before the block.  In a run of lead
// bytes, pairs begin at the run's first byte and every second one after
// it; adding each run's first bit at an even place clears exactly the runs
// that begin there.
unsigned pair_starts(unsigned leads, unsigned taken) noexcept
{
    const unsigned l = leads & ~taken;
    const unsigned run_starts = l & ~(l << 1);
    const unsigned from_even = l & ~(l + (run_starts & 0x5555u));
    return (from_even & 0x5555u) | (l & ~from_even & 0xAAAAu);
}

}  // namespace

std::size_t euc_blocks_sse2(unsigned char *s, std::size_t n) noexcept
{
    std::size_t i = 0;
    unsigned taken = 0;  // byte i is the second byte of a pair begun at i - 1
    __m128i trail_before = _mm_setzero_si128();
    // A block reads one byte past itself, the terminator at most.
    for (; i + block <= n; i += block) {
        const __m128i here = load(s + i);
        const __m128i after = load(s + i + 1);
        const unsigned starts = pair_starts(lead_bits(here), taken);

        // Each byte as the first of a pair with the byte after it, by
        // jis_to_sjis's arithmetic on EUC bytes (JIS + 0x80); zero where
        // either byte lies outside 0xA1-0xFE.
        const __m128i valid = _mm_and_si128(_mm_and_si128(at_least(here, 0xA1), at_most(here, 0xFE)),
                                            _mm_and_si128(at_least(after, 0xA1), at_most(after, 0xFE)));
        const __m128i halved = _mm_and_si128(_mm_srli_epi16(_mm_sub_epi8(here, splat(0x7F)), 1), splat(0x7F));
        const __m128i lead =
            _mm_add_epi8(_mm_add_epi8(halved, splat(0x70)), _mm_and_si128(at_least(here, 0xDF), splat(0x40)));
        const __m128i odd_row = _mm_sub_epi8(_mm_setzero_si128(), _mm_and_si128(here, splat(1)));
        const __m128i low_half = _mm_sub_epi8(splat(0x5F), _mm_and_si128(at_least(after, 0xE0), splat(1)));
        const __m128i trail = _mm_sub_epi8(_mm_sub_epi8(after, splat(2)), _mm_and_si128(low_half, odd_row));

        // The trails belong one place on, where the second bytes stand; the
        // last one of the block before comes in at place 0.
        const __m128i trail_here = _mm_or_si128(_mm_slli_si128(_mm_and_si128(trail, valid), 1), trail_before);
        trail_before = _mm_srli_si128(_mm_and_si128(trail, valid), 15);
        const __m128i first = lanes_of(starts);
        const __m128i second = lanes_of((starts << 1 | taken) & 0xFFFFu);
        const __m128i out = _mm_or_si128(
            _mm_or_si128(_mm_and_si128(first, _mm_and_si128(lead, valid)), _mm_and_si128(second, trail_here)),
            _mm_andnot_si128(_mm_or_si128(first, second), here));
        store(s + i, out);
        taken = starts >> 15;
    }
    // A pair begun at the last byte of a block is finished here, so the
    // scalar walk starts on a character.
    if (taken != 0) {
        s[i] = static_cast<unsigned char>(_mm_cvtsi128_si32(trail_before));
        ++i;
    }
    return i;
}

}  // namespace wl

#endif
