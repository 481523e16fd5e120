// The AVX-512 7-bit JIS kernel, run only where the processor has AVX-512.
#pragma once

#include "convert/jis_text_to_sjis.h"
#include "core/simd.h"

#if WORDLOOM_AVX512

namespace wl {

// 7-bit JIS 64 bytes at a time, escapes and all, while the text is long
// enough.
WORDLOOM_TARGET_AVX512 jis_walk jis_blocks_avx512(jis_walk at, const unsigned char *end) noexcept;

}  // namespace wl

#endif
