// How far back a run of Shift-JIS lead bytes reaches: the test behind
// mbstrstr's question whether an offset begins a character.
#pragma once

#include <cstddef>
#include <span>

#include "core/kernels.h"

namespace wl {

// One way of crossing a run: a kernel that walks back from offset over
// whole blocks of lead bytes, going no further back than seen, and returns
// where it stopped: the run's start, or a place fewer than a block's bytes
// after seen.  The scalar implementation's kernel stops at once.
struct lead_run_implementation {
    const char *name;
    isa level;
    std::size_t (*back_over)(const unsigned char *s, std::size_t seen, std::size_t offset) noexcept;
};

// Where the run of lead bytes ending right before offset begins, looked for
// no further back than seen.
std::size_t lead_run_start(const unsigned char *s, std::size_t seen, std::size_t offset,
                           const lead_run_implementation &with) noexcept;

// Every implementation the processor runs, the scalar one first, and the
// one the exports use, chosen once.
std::span<const lead_run_implementation> lead_run_implementations() noexcept;
const lead_run_implementation &lead_run_kernel() noexcept;

}  // namespace wl
