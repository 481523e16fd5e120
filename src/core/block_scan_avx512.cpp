// The byte search's filter 64 positions at a time, for processors with
// AVX-512.  Each block's two probe comparisons are joined in a vector
// register, and two blocks go into one mask test: comparing each probe
// into a mask register was slower, bound by the few units that write masks.
#include "core/block_scan_avx512.h"

#if WORDLOOM_AVX512

#include <immintrin.h>

#include <cstdint>

namespace wl {

namespace {

// vpternlog's truth table for a | (b ^ c), made from those of its operands.
constexpr int a_or_b_xor_c = 0xF0 | (0xCC ^ 0xAA);

// Zero in the bytes of the 64 positions from c whose probe bytes both
// match, other bytes elsewhere.
WORDLOOM_TARGET_AVX512 __m512i misses(const probe_scan &s, std::size_t c, __m512i near_byte, __m512i far_byte) noexcept
{
    const __m512i near_misses = _mm512_xor_si512(_mm512_loadu_si512(s.text + c + s.probes.near), near_byte);
    return _mm512_ternarylogic_epi32(near_misses, _mm512_loadu_si512(s.text + c + s.probes.far), far_byte,
                                     a_or_b_xor_c);
}

WORDLOOM_TARGET_AVX512 bool any_match(__m512i misses) noexcept
{
    return _cvtmask64_u64(_mm512_testn_epi8_mask(misses, misses)) != 0;
}

WORDLOOM_TARGET_AVX512 scan_result candidate_at(std::size_t c, __m512i misses) noexcept
{
    const std::uint64_t matches = _cvtmask64_u64(_mm512_testn_epi8_mask(misses, misses));
    return {c + static_cast<std::size_t>(__builtin_ctzll(matches)), true};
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
    if (const __m512i first = misses(s, c, near_byte, far_byte); any_match(first))
        return candidate_at(c, first);
    c += 64 - (reinterpret_cast<std::uintptr_t>(s.text + c + s.probes.near) & 63);
    // Two blocks a step, tested together: a byte of their minimum is zero
    // where either block has a match.
    for (; c + 127 + s.m <= known; c += 128) {
        const __m512i first = misses(s, c, near_byte, far_byte);
        const __m512i second = misses(s, c + 64, near_byte, far_byte);
        if (any_match(_mm512_min_epu8(first, second)))
            return any_match(first) ? candidate_at(c, first) : candidate_at(c + 64, second);
    }
    if (c + 63 + s.m <= known) {
        if (const __m512i last = misses(s, c, near_byte, far_byte); any_match(last))
            return candidate_at(c, last);
        c += 64;
    }
    return {c, false};
}

}  // namespace wl

#endif
