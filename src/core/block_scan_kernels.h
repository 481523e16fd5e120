// The block-scan kernels, each compiled where its instruction set can be.
#pragma once

#include "core/block_scan.h"
#include "core/simd.h"

namespace wl {

#if WORDLOOM_SSE2
// 16 positions at a time.
scan_result scan_sse2(const probe_scan &s, std::size_t c, std::size_t known) noexcept;
#endif

#if WORDLOOM_AVX2
// 32 positions at a time, for processors with AVX2.
WORDLOOM_TARGET_AVX2 scan_result scan_avx2(const probe_scan &s, std::size_t c, std::size_t known) noexcept;
#endif

}  // namespace wl
