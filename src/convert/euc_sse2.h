// The SSE2 EUC-JP kernel.
#pragma once

#include "convert/euc_to_sjis.h"
#include "core/simd.h"

#if WORDLOOM_SSE2

namespace wl {

// EUC-JP sixteen bytes at a time, while a whole block lies before the
// terminator.
std::size_t euc_blocks_sse2(unsigned char *s, std::size_t n) noexcept;

}  // namespace wl

#endif
