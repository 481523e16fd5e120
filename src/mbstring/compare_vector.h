// The comparison kernel on 16-byte vectors, compiled where the compiler
// has them.
#pragma once

#include <cstddef>

#include "core/simd.h"

#if WORDLOOM_VECTOR

namespace wl {

std::size_t equal_prefix_vector(const unsigned char *a, const unsigned char *b, std::size_t limit, bool fold) noexcept;

}  // namespace wl

#endif
