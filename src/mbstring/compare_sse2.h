// The comparison kernel on 16-byte vectors, compiled where the target has
// SSE2.
#pragma once

#include <cstddef>

#include "core/simd.h"

#if WORDLOOM_SSE2

namespace wl {

std::size_t equal_prefix_sse2(const unsigned char *a, const unsigned char *b, std::size_t limit, bool fold) noexcept;

}  // namespace wl

#endif
