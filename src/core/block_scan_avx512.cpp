// The byte search's filter 64 positions at a time, for processors with
// AVX-512: each probe byte compared into a mask, the second comparison
// made only where the first matched.
#include "core/block_scan_avx512.h"

#if WORDLOOM_AVX512

#include <immintrin.h>

#include <cstdint>

namespace wl {

WORDLOOM_TARGET_AVX512 scan_result scan_avx512(const probe_scan &s, std::size_t c, std::size_t known) noexcept
{
    const __m512i near_byte = _mm512_set1_epi8(static_cast<char>(s.near_byte));
    const __m512i far_byte = _mm512_set1_epi8(static_cast<char>(s.far_byte));
    for (; c + 63 + s.m <= known; c += 64) {
        const __m512i a = _mm512_loadu_si512(s.text + c + s.probes.near);
        const __m512i b = _mm512_loadu_si512(s.text + c + s.probes.far);
        const std::uint64_t mask =
            _cvtmask64_u64(_mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(a, near_byte), b, far_byte));
        if (mask != 0)
            return {c + static_cast<std::size_t>(__builtin_ctzll(mask)), true};
    }
    return {c, false};
}

}  // namespace wl

#endif
