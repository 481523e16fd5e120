// The AVX2 EUC-JP kernel, run only where the processor has AVX2.
#pragma once

#include "convert/euc_to_sjis.h"
#include "core/simd.h"

#if WORDLOOM_AVX2

namespace wl {

// EUC-JP 32 bytes at a time, while a whole block lies before the
// terminator.
WORDLOOM_TARGET_AVX2 std::size_t euc_blocks_avx2(unsigned char *s, std::size_t n) noexcept;

}  // namespace wl

#endif
