// The SSE2 block-scan kernel.
#pragma once

#include "core/block_scan.h"
#include "core/simd.h"

#if WORDLOOM_SSE2

namespace wl {

// 16 positions at a time.
scan_result scan_sse2(const probe_scan &s, std::size_t c, std::size_t known) noexcept;

}  // namespace wl

#endif
