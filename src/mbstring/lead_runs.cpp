// Runs of lead bytes crossed a byte at a time, after whatever a kernel has
// crossed, and the list of kernels.
#include "mbstring/lead_runs.h"

#include "core/chartables.h"
#include "mbstring/lead_runs_avx512.h"
#include "mbstring/lead_runs_sse2.h"

namespace wl {

namespace {

constexpr std::size_t short_run = 8;

std::size_t no_blocks(const unsigned char *, std::size_t, std::size_t offset) noexcept { return offset; }

constexpr lead_run_implementation implementations[] = {
    {"scalar", isa::scalar, no_blocks},
#if WORDLOOM_SSE2
    {"sse2", isa::sse2, back_over_leads_sse2},
#endif
#if WORDLOOM_AVX512
    {"avx512", isa::avx512, back_over_leads_avx512},
#endif
};

static_assert(well_formed(implementations));

}  // namespace

std::size_t lead_run_start(const unsigned char *s, std::size_t seen, std::size_t offset,
                           const lead_run_implementation &with) noexcept
{
    // Runs in text are short: their first bytes are looked at one by one,
    // and only a longer run goes to the kernel.
    std::size_t k = offset;
    for (std::size_t n = 0; n < short_run; ++n, --k)
        if (k == seen || !sjis_is_lead(s[k - 1]))
            return k;
    k = with.back_over(s, seen, k);
    while (k > seen && sjis_is_lead(s[k - 1]))
        --k;
    return k;
}

std::span<const lead_run_implementation> lead_run_implementations() noexcept { return runnable(implementations); }

const lead_run_implementation &lead_run_kernel() noexcept
{
    static const lead_run_implementation &kernel = chosen(implementations);
    return kernel;
}

}  // namespace wl
