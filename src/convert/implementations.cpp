// The conversion implementations compiled into this build.
#include "convert/to_sjis.h"
#include "convert/to_sjis_avx2.h"
#include "convert/to_sjis_avx512.h"
#include "convert/to_sjis_sse2.h"

namespace wl {

namespace {

std::size_t no_euc_blocks(unsigned char *, std::size_t) noexcept { return 0; }
jis_walk no_jis_blocks(jis_walk at, const unsigned char *) noexcept { return at; }

constexpr to_sjis_implementation implementations[] = {
    {"scalar", no_euc_blocks, no_jis_blocks},
#if WORDLOOM_SSE2
    {"sse2", euc_blocks_sse2, jis_blocks_sse2},
#endif
#if WORDLOOM_AVX2
    // 7-bit JIS stays with SSE2: its steps end at escapes, and between the
    // escapes of ordinary text wider blocks gained nothing.
    {"avx2", euc_blocks_avx2, jis_blocks_sse2},
#endif
#if WORDLOOM_AVX512
    // With AVX-512 a 7-bit JIS step packs the bytes it keeps, and so goes
    // across escapes.
    {"avx512", euc_blocks_avx2, jis_blocks_avx512},
#endif
};

// The implementations this processor runs, widest last, and so the
// exports'.  Chosen once.
std::span<const to_sjis_implementation> runnable() noexcept
{
    std::span<const to_sjis_implementation> all = implementations;
#if WORDLOOM_AVX512
    if (!processor_has_avx2())
        return all.first(all.size() - 2);
    if (!processor_has_avx512_bytes())
        return all.first(all.size() - 1);
#elif WORDLOOM_AVX2
    if (!processor_has_avx2())
        return all.first(all.size() - 1);
#endif
    return all;
}

}  // namespace

std::span<const to_sjis_implementation> to_sjis_implementations() noexcept
{
    static const std::span<const to_sjis_implementation> chosen = runnable();
    return chosen;
}

}  // namespace wl
