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
WORDLOOM_TARGET_AVX512 std::uint64_t matches(const probe_scan &s, std::size_t c, __m512i near_byte,
                                             __m512i far_byte) noexcept
{
    const __m512i a = _mm512_loadu_si512(s.text + c + s.probes.near);
    const __m512i b = _mm512_loadu_si512(s.text + c + s.probes.far);
    return _cvtmask64_u64(_mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(a, near_byte), b, far_byte));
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
    if (const std::uint64_t mask = matches(s, c, near_byte, far_byte); mask != 0)
        return {c + static_cast<std::size_t>(__builtin_ctzll(mask)), true};
    c += 64 - (reinterpret_cast<std::uintptr_t>(s.text + c + s.probes.near) & 63);
    for (; c + 63 + s.m <= known; c += 64) {
        const std::uint64_t mask = matches(s, c, near_byte, far_byte);
        if (mask != 0)
            return {c + static_cast<std::size_t>(__builtin_ctzll(mask)), true};
    }
    return {c, false};
}

}  // namespace wl

#endif
