// Runs of Shift-JIS lead bytes crossed 256 bytes a step, for processors
// with AVX-512: every byte tested against the lead range with three byte
// operations, the four blocks of a step joined in vector registers and
// tested once.  Mask registers are left out of the step: their few units
// were what bounded it.  A table look-up (vpermi2b) in place of the range
// test took twice as long wherever the run did not start on a 64-byte
// boundary.
#include "mbstring/lead_runs_avx512.h"

#if WORDLOOM_AVX512

#include <immintrin.h>

#include <cstdint>

#include "core/chartables.h"

namespace wl {

namespace {

constexpr std::size_t block = 64;

// Flipping bits 5 and 7 lays the two lead ranges, 0x81-0x9F and 0xE0-0xFC,
// end to end: 0x21-0x3F and 0x40-0x5C.
constexpr unsigned char flip = 0xA0;
constexpr unsigned char joined_low = sjis_lead_ranges[0].low ^ flip;
constexpr unsigned char joined_high = sjis_lead_ranges[1].high ^ flip;

static_assert((sjis_lead_ranges[0].high ^ flip) + 1 == (sjis_lead_ranges[1].low ^ flip));
static_assert(joined_low < joined_high);

// Zero in each lane of the 64 bytes at p that holds a lead byte, and how
// far the flipped byte lies past the joined range elsewhere.
WORDLOOM_TARGET_AVX512 __m512i distances_at(const unsigned char *p) noexcept
{
    const __m512i flipped = _mm512_xor_si512(_mm512_loadu_si512(p), _mm512_set1_epi8(static_cast<char>(flip)));
    const __m512i above_low = _mm512_sub_epi8(flipped, _mm512_set1_epi8(static_cast<char>(joined_low)));
    return _mm512_subs_epu8(above_low, _mm512_set1_epi8(static_cast<char>(joined_high - joined_low)));
}

// Bit i set where byte i of the 64 at p is not a lead byte.
WORDLOOM_TARGET_AVX512 std::uint64_t other_bytes_at(const unsigned char *p) noexcept
{
    const __m512i distances = distances_at(p);
    return _cvtmask64_u64(_mm512_test_epi8_mask(distances, distances));
}

}  // namespace

WORDLOOM_TARGET_AVX512 std::size_t back_over_leads_avx512(const unsigned char *s, std::size_t seen,
                                                          std::size_t offset) noexcept
{
    std::size_t k = offset;
    while (k >= seen + 4 * block) {
        const __m512i any =
            _mm512_or_si512(_mm512_or_si512(distances_at(s + k - block), distances_at(s + k - 2 * block)),
                            _mm512_or_si512(distances_at(s + k - 3 * block), distances_at(s + k - 4 * block)));
        if (_cvtmask64_u64(_mm512_test_epi8_mask(any, any)) != 0)
            break;
        k -= 4 * block;
    }
    while (k >= seen + block) {
        const std::uint64_t other = other_bytes_at(s + k - block);
        if (other != 0)
            return k - block + static_cast<std::size_t>(63 - __builtin_clzll(other)) + 1;
        k -= block;
    }
    return k;
}

}  // namespace wl

#endif
