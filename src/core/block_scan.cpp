// The filter one position at a time, and the list of block-scan kernels.
#include "core/block_scan.h"

#include "core/block_scan_avx2.h"
#include "core/block_scan_avx512.h"
#include "core/block_scan_sse2.h"

namespace wl {

namespace {

// Checks no bounds itself; scan_bytes calls it only once the m bytes from c are known to end
// within the known text.
bool probes_match(const probe_scan &s, std::size_t c) noexcept
{
    return s.text[c + s.probes.near] == s.near_byte && s.text[c + s.probes.far] == s.far_byte;
}

// Hands c back unmoved, so no position counts as scanned.
scan_result no_blocks(const probe_scan &, std::size_t c, std::size_t) noexcept { return {c, false}; }

constexpr block_scan_implementation implementations[] = {
    {"scalar", isa::scalar, no_blocks},
#if WORDLOOM_SSE2
    {"sse2", isa::sse2, scan_sse2},
#endif
#if WORDLOOM_AVX2
    {"avx2", isa::avx2, scan_avx2},
#endif
#if WORDLOOM_AVX512
    {"avx512", isa::avx512, scan_avx512},
#endif
};

static_assert(well_formed(implementations));

}  // namespace

scan_result scan_bytes(const probe_scan &s, std::size_t c, std::size_t known) noexcept
{
    // With m 3 and known 10 the last c tried is 7. The sum cannot wrap below zero for a text
    // shorter than m, as known - m would.
    for (; c + s.m <= known; ++c)
        if (probes_match(s, c))
            return {c, true};
    return {c, false};
}

std::span<const block_scan_implementation> block_scan_implementations() noexcept { return runnable(implementations); }

const block_scan_implementation &block_scan_kernel() noexcept
{
    // Initialised on the first call only; concurrent first callers wait for it.
    static const block_scan_implementation &kernel = chosen(implementations);
    return kernel;
}

}  // namespace wl
