// The AVX-512 kernel for crossing runs of lead bytes.
#pragma once

#include <cstddef>

#include "core/simd.h"

#if WORDLOOM_AVX512

namespace wl {

// Runs of lead bytes crossed 256 bytes a step, then 64.
WORDLOOM_TARGET_AVX512 std::size_t back_over_leads_avx512(const unsigned char *s, std::size_t seen,
                                                          std::size_t offset) noexcept;

}  // namespace wl

#endif
