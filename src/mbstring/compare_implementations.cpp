// The comparison kernels.
#include "mbstring/compare.h"
#include "mbstring/compare_avx512.h"
#include "mbstring/compare_sse2.h"

namespace wl {

namespace {

std::size_t no_equal_prefix(const unsigned char *, const unsigned char *, std::size_t, bool) noexcept { return 0; }

constexpr compare_implementation implementations[] = {
    {"scalar", isa::scalar, no_equal_prefix, false},
#if WORDLOOM_SSE2
    {"sse2", isa::sse2, equal_prefix_sse2, false},
#endif
#if WORDLOOM_AVX512
    // Measuring both strings and comparing them 64 bytes a block beats
    // the C library's strcasecmp, which reads aligned blocks past the
    // terminator and so needs no measuring.
    {"avx512", isa::avx512, equal_prefix_avx512, true},
#endif
};

static_assert(well_formed(implementations));

}  // namespace

std::span<const compare_implementation> compare_implementations() noexcept { return runnable(implementations); }

const compare_implementation &compare_kernel() noexcept
{
    static const compare_implementation &kernel = chosen(implementations);
    return kernel;
}

}  // namespace wl
