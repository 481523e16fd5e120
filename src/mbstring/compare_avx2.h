// The comparison kernel on 32-byte blocks, compiled where the processor can
// be asked for AVX2 and run only where it has it.
#pragma once

#include <cstddef>

#include "core/simd.h"

#if WORDLOOM_AVX2

namespace wl {

std::size_t equal_prefix_avx2(const unsigned char *a, const unsigned char *b, std::size_t limit, bool fold) noexcept;

}  // namespace wl

#endif
