// The SSE2 conversion kernels, compiled where SSE2 is there.
#pragma once

#include "convert/to_sjis.h"
#include "core/simd.h"

#if WORDLOOM_SSE2

namespace wl {

// EUC-JP sixteen bytes at a time, while a whole block lies before the
// terminator.
std::size_t euc_blocks_sse2(unsigned char *s, std::size_t n) noexcept;

// 7-bit JIS 32 bytes at a time between escapes found 64 bytes ahead,
// while the text is long enough.
jis_walk jis_blocks_sse2(jis_walk at, const unsigned char *end) noexcept;

}  // namespace wl

#endif
