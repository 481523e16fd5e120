// Byte-lane helpers the SSE2 conversion kernels share.
#pragma once

#include <emmintrin.h>

namespace wl::sse2 {

inline __m128i splat(int byte) noexcept { return _mm_set1_epi8(static_cast<char>(byte)); }

// Unsigned byte comparisons, which SSE2 has only through the unsigned
// minimum and maximum: all-ones lanes where b >= low, or b <= high.
inline __m128i at_least(__m128i b, int low) noexcept { return _mm_cmpeq_epi8(_mm_max_epu8(b, splat(low)), b); }
inline __m128i at_most(__m128i b, int high) noexcept { return _mm_cmpeq_epi8(_mm_min_epu8(b, splat(high)), b); }

inline __m128i load(const unsigned char *p) noexcept { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); }
inline void store(unsigned char *p, __m128i v) noexcept { _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v); }

}  // namespace wl::sse2
