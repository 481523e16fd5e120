// The conversion implementations compiled into this build.
#include "convert/to_sjis.h"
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
};

}  // namespace

std::span<const to_sjis_implementation> to_sjis_implementations() noexcept { return implementations; }

}  // namespace wl
