// The conversion kernels.
#include "convert/to_sjis.h"
#include "convert/to_sjis_avx2.h"
#include "convert/to_sjis_avx512.h"
#include "convert/to_sjis_sse2.h"

namespace wl {

namespace {

std::size_t no_euc_blocks(unsigned char *, std::size_t) noexcept { return 0; }
jis_walk no_jis_blocks(jis_walk at, const unsigned char *) noexcept { return at; }

constexpr euc_implementation euc_list[] = {
    {"scalar", isa::scalar, no_euc_blocks},
#if WORDLOOM_SSE2
    {"sse2", isa::sse2, euc_blocks_sse2},
#endif
#if WORDLOOM_AVX2
    {"avx2", isa::avx2, euc_blocks_avx2},
#endif
};

// 7-bit JIS has no AVX2 kernel: its SSE2 steps end at escapes, and between
// the escapes of ordinary text wider blocks gain nothing.  With AVX-512 a
// step packs the bytes it keeps, and so goes across escapes.
constexpr jis_implementation jis_list[] = {
    {"scalar", isa::scalar, no_jis_blocks},
#if WORDLOOM_SSE2
    {"sse2", isa::sse2, jis_blocks_sse2},
#endif
#if WORDLOOM_AVX512
    {"avx512", isa::avx512, jis_blocks_avx512},
#endif
};

static_assert(well_formed(euc_list) && well_formed(jis_list));

}  // namespace

std::span<const euc_implementation> euc_implementations() noexcept { return runnable(euc_list); }

const euc_implementation &euc_kernel() noexcept
{
    static const euc_implementation &kernel = chosen(euc_list);
    return kernel;
}

std::span<const jis_implementation> jis_implementations() noexcept { return runnable(jis_list); }

const jis_implementation &jis_kernel() noexcept
{
    static const jis_implementation &kernel = chosen(jis_list);
    return kernel;
}

}  // namespace wl
