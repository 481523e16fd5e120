// The byte search's filter: from a text position on, the first position
// whose two probe bytes match the pattern's, looked for many positions at
// a time.
#pragma once

#include <cstddef>
#include <span>

#include "core/find_bytes.h"
#include "core/kernels.h"

namespace wl {

struct probe_scan {
    const unsigned char *text;
    std::size_t m;
    probe_pair probes;
    unsigned char near_byte;
    unsigned char far_byte;
};

struct scan_result {
    std::size_t position;
    bool candidate;  // else position is where fewer than a block's windows remain
};

// The most positions a kernel looks at in one block.
inline constexpr std::size_t widest_block = 64;

// The first position from c whose window lies inside the known text and
// whose probe bytes match, one position at a time.
scan_result scan_bytes(const probe_scan &s, std::size_t c, std::size_t known) noexcept;

// One way of filtering: a kernel that scans whole blocks of positions while
// a block's windows lie inside the known text, and stops at the first
// candidate or where fewer than a block's windows remain.  The scalar
// implementation's kernel stops at once.
struct block_scan_implementation {
    const char *name;
    isa level;
    scan_result (*scan)(const probe_scan &s, std::size_t c, std::size_t known) noexcept;
};

// Every implementation the processor runs, the scalar one first, and the
// one the exports use, chosen once.
std::span<const block_scan_implementation> block_scan_implementations() noexcept;
const block_scan_implementation &block_scan_kernel() noexcept;

}  // namespace wl
