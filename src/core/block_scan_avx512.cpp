// The byte search's filter 64 positions at a time, for processors with
// AVX-512: each probe byte compared into a mask, the second comparison
// made only where the first matched.
#include "core/block_scan_avx512.h"

#if WORDLOOM_AVX512

#include <immintrin.h>

#include <cstdint>

namespace wl {

namespace {

// The positions from c among 64 whose probe bytes match, as a mask.
WORDLOOM_TARGET_AVX512 __mmask64 matches(const probe_scan &s, std::size_t c, __m512i near_byte,
                                         __m512i far_byte) noexcept
{
    const __m512i a = _mm512_loadu_si512(s.text + c + s.probes.near);
    const __m512i b = _mm512_loadu_si512(s.text + c + s.probes.far);
    return _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(a, near_byte), b, far_byte);
}

WORDLOOM_TARGET_AVX512 scan_result candidate_at(std::size_t c, __mmask64 mask) noexcept
{
    return {c + static_cast<std::size_t>(__builtin_ctzll(_cvtmask64_u64(mask))), true};
}

}  // namespace

WORDLOOM_TARGET_AVX512 scan_result scan_avx512(const probe_scan &s, std::size_t c, std::size_t known) noexcept
{
    const __m512i near_byte = _mm512_set1_epi8(static_cast<char>(s.near_byte));
    const __m512i far_byte = _mm512_set1_epi8(static_cast<char>(s.far_byte));
    if (c + 63 + s.m > known)
        return {c, false};
    // One block where the search begins, then blocks whose near probes lie
    // on a 64-byte boundary: a load that crosses a cache line costs two.
    // The blocks overlap by less than a block, and a position the first
    // block passed has no candidate.
    if (const __mmask64 mask = matches(s, c, near_byte, far_byte); _cvtmask64_u64(mask) != 0)
        return candidate_at(c, mask);
    c += 64 - (reinterpret_cast<std::uintptr_t>(s.text + c + s.probes.near) & 63);
    // Two blocks a step, tested together.
    for (; c + 127 + s.m <= known; c += 128) {
        const __mmask64 first = matches(s, c, near_byte, far_byte);
        const __mmask64 second = matches(s, c + 64, near_byte, far_byte);
        if (!_kortestz_mask64_u8(first, second))
            return _cvtmask64_u64(first) != 0 ? candidate_at(c, first) : candidate_at(c + 64, second);
    }
    if (c + 63 + s.m <= known) {
        if (const __mmask64 mask = matches(s, c, near_byte, far_byte); _cvtmask64_u64(mask) != 0)
            return candidate_at(c, mask);
        c += 64;
    }
    return {c, false};
}

}  // namespace wl

#endif
