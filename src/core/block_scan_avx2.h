// The AVX2 block-scan kernel, run only where the processor has AVX2.
#pragma once

#include "core/block_scan.h"
#include "core/simd.h"

#if WORDLOOM_AVX2

namespace wl {

// 32 positions at a time.
WORDLOOM_TARGET_AVX2 scan_result scan_avx2(const probe_scan &s, std::size_t c, std::size_t known) noexcept;

}  // namespace wl

#endif
