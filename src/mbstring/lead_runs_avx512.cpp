// Runs of Shift-JIS lead bytes crossed 256 bytes a step, for processors
// with AVX-512: each block of 64 bytes tested against both lead ranges
// into a mask, four masks joined before a single test.
#include "mbstring/lead_runs_avx512.h"

#if WORDLOOM_AVX512

#include <immintrin.h>

#include <cstdint>

#include "core/chartables.h"

namespace wl {

namespace {

constexpr std::size_t block = 64;

WORDLOOM_TARGET_AVX512 __mmask64 in_range(__m512i v, unsigned char low, unsigned char high) noexcept
{
    return _mm512_cmple_epu8_mask(_mm512_sub_epi8(v, _mm512_set1_epi8(static_cast<char>(low))),
                                  _mm512_set1_epi8(static_cast<char>(high - low)));
}

// Bit i set where byte i of the 64 at p is not a lead byte.
WORDLOOM_TARGET_AVX512 std::uint64_t other_bytes_at(const unsigned char *p) noexcept
{
    const __m512i v = _mm512_loadu_si512(p);
    return ~_cvtmask64_u64(_kor_mask64(in_range(v, sjis_lead_ranges[0].low, sjis_lead_ranges[0].high),
                                       in_range(v, sjis_lead_ranges[1].low, sjis_lead_ranges[1].high)));
}

}  // namespace

WORDLOOM_TARGET_AVX512 std::size_t back_over_leads_avx512(const unsigned char *s, std::size_t seen,
                                                          std::size_t offset) noexcept
{
    std::size_t k = offset;
    while (k >= seen + 4 * block) {
        const std::uint64_t other = other_bytes_at(s + k - block) | other_bytes_at(s + k - 2 * block) |
                                    other_bytes_at(s + k - 3 * block) | other_bytes_at(s + k - 4 * block);
        if (other != 0)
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
