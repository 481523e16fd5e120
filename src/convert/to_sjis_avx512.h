// The AVX-512 conversion kernel, compiled where the processor can be asked
// for AVX-512 and run only where it has it.
#pragma once

#include "convert/to_sjis.h"
#include "core/simd.h"

#if WORDLOOM_AVX512

namespace wl {

// 7-bit JIS 64 bytes at a time, escapes and all, while the text is long
// enough.
WORDLOOM_TARGET_AVX512 jis_walk jis_blocks_avx512(jis_walk at, const unsigned char *end) noexcept;

}  // namespace wl

#endif
