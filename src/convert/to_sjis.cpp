#include "convert/to_sjis.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wl {

namespace {

constexpr unsigned char esc = 0x1B;

// Each test looks at a byte only once the bytes before it matched, so none
// reads past a terminator.
bool at_run_start(const unsigned char *p) noexcept
{
    return p[0] == esc && p[1] == '$' && (p[2] == '@' || p[2] == 'B');
}

bool at_run_end(const unsigned char *p) noexcept
{
    return p[0] == esc && p[1] == '(' && (p[2] == 'J' || p[2] == 'B');
}

void put_pair(unsigned char *p, std::uint16_t code) noexcept
{
    p[0] = static_cast<unsigned char>(code >> 8);
    p[1] = static_cast<unsigned char>(code);
}

// The EUC-JP pair b0 b1 in Shift-JIS.  Subtracting 0x8080 as one 16-bit
// value lets a second byte below 0x80 borrow from the first, which still
// lands outside the JIS range as the conversion requires.
std::uint16_t euc_pair_to_sjis(unsigned b0, unsigned b1) noexcept
{
    return jis_to_sjis(static_cast<std::uint16_t>((b0 << 8 | b1) - 0x8080u));
}

#if defined(__SSE2__)

// Sixteen bytes at a time, for EUC-JP text known to be that long: which
// bytes begin a pair is worked out for all of them at once from the lead
// bytes among them, every byte is converted both as a first and as a second
// byte, and each keeps the version its place calls for.  No branch depends
// on the text, so a mix of pairs and single bytes costs no more than
// either.
constexpr std::size_t block = 16;

__m128i splat(int byte) noexcept { return _mm_set1_epi8(static_cast<char>(byte)); }

// Unsigned byte comparisons, which SSE2 has only through the unsigned
// minimum and maximum.
__m128i at_least(__m128i b, int low) noexcept { return _mm_cmpeq_epi8(_mm_max_epu8(b, splat(low)), b); }
__m128i at_most(__m128i b, int high) noexcept { return _mm_cmpeq_epi8(_mm_min_epu8(b, splat(high)), b); }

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

#endif

}  // namespace

unsigned char *euc_to_sjis(unsigned char *s) noexcept
{
    // An invalid pair writes zeros, so the end must be known beforehand for
    // the walk to go on behind them.
    const std::size_t n = std::strlen(reinterpret_cast<const char *>(s));
    std::size_t i = 0;
#if defined(__SSE2__)
    unsigned taken = 0;  // byte i is the second byte of a pair begun at i - 1
    __m128i trail_before = _mm_setzero_si128();
    // A block reads one byte past itself, the terminator at most.
    for (; i + block <= n; i += block) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i + 1));
        const unsigned starts = pair_starts(lead_bits(here), taken);

        // Each byte as the first of a pair with the byte after it, by
        // jis_to_sjis's arithmetic on EUC bytes (JIS + 0x80); zero where
        // either byte lies outside 0xA1-0xFE.
        const __m128i valid = _mm_and_si128(_mm_and_si128(at_least(here, 0xA1), at_most(here, 0xFE)),
                                            _mm_and_si128(at_least(after, 0xA1), at_most(after, 0xFE)));
        const __m128i halved = _mm_and_si128(_mm_srli_epi16(_mm_sub_epi8(here, splat(0x7F)), 1), splat(0x7F));
        const __m128i lead = _mm_add_epi8(_mm_add_epi8(halved, splat(0x70)),
                                          _mm_and_si128(at_least(here, 0xDF), splat(0x40)));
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
        _mm_storeu_si128(reinterpret_cast<__m128i *>(s + i), out);
        taken = starts >> 15;
    }
    if (taken != 0) {
        s[i] = static_cast<unsigned char>(_mm_cvtsi128_si32(trail_before));
        ++i;
    }
#endif
    for (; i < n;) {
        if (!euc_is_lead(s[i])) {
            ++i;
        } else if (i + 1 == n) {
            s[i] = 0;
            break;
        } else {
            put_pair(s + i, euc_pair_to_sjis(s[i], s[i + 1]));
            i += 2;
        }
    }
    return s;
}

unsigned char *jis_text_to_sjis(unsigned char *s) noexcept
{
    const unsigned char *r = s;
    unsigned char *w = s;
    while (*r != 0) {
        if (!at_run_start(r)) {
            *w++ = *r++;
            continue;
        }
        r += 3;
        // The closing sequence is looked for only after a pair, so a run
        // always takes at least one pair.  The write position trails the
        // read position by the escapes removed so far, never ahead of it.
        for (;;) {
            if (r[0] == 0 || r[1] == 0) {
                *w = 0;
                return s;
            }
            put_pair(w, jis_to_sjis(static_cast<std::uint16_t>(r[0] << 8 | r[1])));
            r += 2;
            w += 2;
            if (at_run_end(r)) {
                r += 3;
                break;
            }
        }
    }
    *w = 0;
    return s;
}

}  // namespace wl
