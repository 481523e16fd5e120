// The SSE2 7-bit JIS kernel.
#pragma once

#include "convert/jis_text_to_sjis.h"
#include "core/simd.h"

#if WORDLOOM_SSE2

namespace wl {

// 7-bit JIS 32 bytes at a time between escapes found 64 bytes ahead,
// while the text is long enough.
jis_walk jis_blocks_sse2(jis_walk at, const unsigned char *end) noexcept;

}  // namespace wl

#endif
