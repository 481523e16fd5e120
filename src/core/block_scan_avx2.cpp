// The byte search's filter 32 positions at a time, for processors with
// AVX2.
#include "core/block_scan_avx2.h"

#if WORDLOOM_AVX2

#include <immintrin.h>

namespace wl {

WORDLOOM_TARGET_AVX2 scan_result scan_avx2(const probe_scan &s, std::size_t c, std::size_t known) noexcept
{
    const __m256i near_byte = _mm256_set1_epi8(static_cast<char>(s.near_byte));
    const __m256i far_byte = _mm256_set1_epi8(static_cast<char>(s.far_byte));
    for (; c + 31 + s.m <= known; c += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s.text + c + s.probes.near));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s.text + c + s.probes.far));
        const auto mask = static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(a, near_byte), _mm256_cmpeq_epi8(b, far_byte))));
        if (mask != 0)
            return {c + static_cast<std::size_t>(__builtin_ctz(mask)), true};
    }
    return {c, false};
}

}  // namespace wl

#endif
