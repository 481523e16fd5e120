// The AVX-512 EUC-JP kernel, run only where the processor has AVX-512.
#pragma once

#include "convert/euc_to_sjis.h"
#include "core/simd.h"

#if WORDLOOM_AVX512

namespace wl {

// EUC-JP 64 bytes at a time, while a whole block lies before the
// terminator.
WORDLOOM_TARGET_AVX512 std::size_t euc_blocks_avx512(unsigned char *s, std::size_t n) noexcept;

}  // namespace wl

#endif
