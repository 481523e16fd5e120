// The byte search's filter 16 positions at a time: both probe bytes of 16
// windows compared in two instructions.
#include "core/block_scan_sse2.h"

#if WORDLOOM_SSE2

#include <emmintrin.h>

namespace wl {

scan_result scan_sse2(const probe_scan &s, std::size_t c, std::size_t known) noexcept
{
    const __m128i near_byte = _mm_set1_epi8(static_cast<char>(s.near_byte));
    const __m128i far_byte = _mm_set1_epi8(static_cast<char>(s.far_byte));
    for (; c + 15 + s.m <= known; c += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s.text + c + s.probes.near));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s.text + c + s.probes.far));
        const int mask = _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, near_byte), _mm_cmpeq_epi8(b, far_byte)));
        if (mask != 0)
            return {c + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask))), true};
    }
    return {c, false};
}

}  // namespace wl

#endif
