// Runs of Shift-JIS lead bytes crossed 16 bytes at a time: each byte is
// tested against both lead ranges at once.
#include "mbstring/lead_runs_sse2.h"

#if WORDLOOM_SSE2

#include <emmintrin.h>

#include "core/chartables.h"

namespace wl {

namespace {

// Bytes of v from low to high, as a mask of 0xFF bytes.
__m128i in_range(__m128i v, unsigned char low, unsigned char high) noexcept
{
    const __m128i above = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(low)));
    return _mm_cmpeq_epi8(_mm_subs_epu8(above, _mm_set1_epi8(static_cast<char>(high - low))), _mm_setzero_si128());
}

// The lead bytes among the 16 bytes at p, as a mask of 0xFF bytes.
__m128i leads_at(const unsigned char *p) noexcept
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    return _mm_or_si128(in_range(v, sjis_lead_ranges[0].low, sjis_lead_ranges[0].high),
                        in_range(v, sjis_lead_ranges[1].low, sjis_lead_ranges[1].high));
}

// Bit i set where byte i of the 16 at p is not a lead byte.
unsigned other_bytes_at(const unsigned char *p) noexcept
{
    return ~static_cast<unsigned>(_mm_movemask_epi8(leads_at(p))) & 0xFFFF;
}

}  // namespace

std::size_t back_over_leads_sse2(const unsigned char *s, std::size_t seen, std::size_t offset) noexcept
{
    std::size_t k = offset;
    while (k >= seen + 64) {
        const __m128i all_leads = _mm_and_si128(_mm_and_si128(leads_at(s + k - 64), leads_at(s + k - 48)),
                                                _mm_and_si128(leads_at(s + k - 32), leads_at(s + k - 16)));
        if (_mm_movemask_epi8(all_leads) != 0xFFFF)
            break;
        k -= 64;
    }
    while (k >= seen + 16) {
        const unsigned other = other_bytes_at(s + k - 16);
        if (other != 0)
            return k - 16 + static_cast<std::size_t>(31 - __builtin_clz(other)) + 1;
        k -= 16;
    }
    return k;
}

}  // namespace wl

#endif
