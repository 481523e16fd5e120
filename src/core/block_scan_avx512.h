// The AVX-512 block-scan kernel, run only where the processor has AVX-512.
#pragma once

#include "core/block_scan.h"
#include "core/simd.h"

#if WORDLOOM_AVX512

namespace wl {

// 64 positions at a time.
WORDLOOM_TARGET_AVX512 scan_result scan_avx512(const probe_scan &s, std::size_t c, std::size_t known) noexcept;

}  // namespace wl

#endif
