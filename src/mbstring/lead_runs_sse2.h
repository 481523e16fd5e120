// The SSE2 kernel for crossing runs of lead bytes.
#pragma once

#include <cstddef>

#include "core/simd.h"

#if WORDLOOM_SSE2

namespace wl {

// Runs of lead bytes crossed 64 bytes a step, then 16.
std::size_t back_over_leads_sse2(const unsigned char *s, std::size_t seen, std::size_t offset) noexcept;

}  // namespace wl

#endif
