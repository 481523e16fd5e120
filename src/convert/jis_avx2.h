// The AVX2 7-bit JIS kernel, run only where the processor has AVX2.
#pragma once

#include "convert/jis_text_to_sjis.h"
#include "core/simd.h"

#if WORDLOOM_AVX2

namespace wl {

// 7-bit JIS 64 bytes at a time between escapes found 64 bytes ahead,
// while the text is long enough.
WORDLOOM_TARGET_AVX2 jis_walk jis_blocks_avx2(jis_walk at, const unsigned char *end) noexcept;

}  // namespace wl

#endif
