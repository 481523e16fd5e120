// The worker under the four comparisons.
#pragma once

#include <cstddef>
#include <limits>
#include <span>

#include "core/kernels.h"

namespace wl {

inline constexpr std::size_t no_limit = std::numeric_limits<std::size_t>::max();

// One way of comparing: a kernel that finds, many bytes at a time, how far
// a and b are (folded) equal, and hands over to the byte-by-byte loop.  It
// returns a count of leading bytes, at most limit, that are equal and lie
// inside both strings, so none of them is a terminator.  The scalar
// implementation's kernel returns 0.
struct compare_implementation {
    const char *name;
    isa level;
    std::size_t (*equal_prefix)(const unsigned char *a, const unsigned char *b, std::size_t limit, bool fold) noexcept;
    // Whether the kernel settles strings equal but for case faster than
    // the platform's exact case-blind equality, which is then not asked.
    bool folds_faster;
};

// Every implementation the processor runs, the scalar one first.
std::span<const compare_implementation> compare_implementations() noexcept;

// The one the exports use, chosen once.
const compare_implementation &compare_kernel() noexcept;

// Compares a and b byte by byte as unsigned values, over at most limit
// bytes; with fold, A-Z count as a-z on both sides, trail bytes included.
// Returns the (folded) byte of a minus that of b at the first difference,
// or 0 when the strings end together or the limit runs out first.  Reads no
// byte past either terminator.
int compare_bytes(const unsigned char *a, const unsigned char *b, std::size_t limit, bool fold,
                  const compare_implementation &with) noexcept;
int compare_bytes(const unsigned char *a, const unsigned char *b, std::size_t limit, bool fold) noexcept;

}  // namespace wl
