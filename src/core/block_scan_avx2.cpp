// The byte search's filter 32 positions at a time, for processors with
// AVX2.
#include "core/block_scan_avx2.h"

#if WORDLOOM_AVX2

#include <immintrin.h>

#include <cstdint>

namespace wl {

namespace {

WORDLOOM_TARGET_AVX2 __m256i load(const unsigned char *p) noexcept
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}

// 0xFF in the lanes of the positions from c among 32 whose probe bytes
// match.
WORDLOOM_TARGET_AVX2 __m256i matches(const probe_scan &s, std::size_t c, __m256i near_byte, __m256i far_byte) noexcept
{
    return _mm256_and_si256(_mm256_cmpeq_epi8(load(s.text + c + s.probes.near), near_byte),
                            _mm256_cmpeq_epi8(load(s.text + c + s.probes.far), far_byte));
}

WORDLOOM_TARGET_AVX2 unsigned lanes(__m256i v) noexcept { return static_cast<unsigned>(_mm256_movemask_epi8(v)); }

scan_result candidate_at(std::size_t c, unsigned mask) noexcept
{
    return {c + static_cast<std::size_t>(__builtin_ctz(mask)), true};
}

}  // namespace

WORDLOOM_TARGET_AVX2 scan_result scan_avx2(const probe_scan &s, std::size_t c, std::size_t known) noexcept
{
    const __m256i near_byte = _mm256_set1_epi8(static_cast<char>(s.near_byte));
    const __m256i far_byte = _mm256_set1_epi8(static_cast<char>(s.far_byte));
    if (c + 31 + s.m > known)
        return {c, false};
    // One block where the search begins, then blocks whose near probes lie
    // on a 32-byte boundary, so that fewer loads cross a cache line.  The
    // blocks overlap by less than a block, and a position the first block
    // passed has no candidate.
    if (const unsigned mask = lanes(matches(s, c, near_byte, far_byte)); mask != 0)
        return candidate_at(c, mask);
    c += 32 - (reinterpret_cast<std::uintptr_t>(s.text + c + s.probes.near) & 31);
    // Two blocks a step, tested together.
    for (; c + 63 + s.m <= known; c += 64) {
        const __m256i first = matches(s, c, near_byte, far_byte);
        const __m256i second = matches(s, c + 32, near_byte, far_byte);
        if (!_mm256_testz_si256(_mm256_or_si256(first, second), _mm256_or_si256(first, second)))
            return lanes(first) != 0 ? candidate_at(c, lanes(first)) : candidate_at(c + 32, lanes(second));
    }
    if (c + 31 + s.m <= known) {
        if (const unsigned mask = lanes(matches(s, c, near_byte, far_byte)); mask != 0)
            return candidate_at(c, mask);
        c += 32;
    }
    return {c, false};
}

}  // namespace wl

#endif
