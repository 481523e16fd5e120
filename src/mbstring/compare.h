// The worker under the four comparisons.
#pragma once

#include <cstddef>
#include <limits>

namespace wl {

inline constexpr std::size_t no_limit = std::numeric_limits<std::size_t>::max();

// Compares a and b byte by byte as unsigned values, over at most limit
// bytes; with fold, A-Z count as a-z on both sides, trail bytes included.
// Returns the (folded) byte of a minus that of b at the first difference,
// or 0 when the strings end together or the limit runs out first.  Reads no
// byte past either terminator.
int compare_bytes(const unsigned char *a, const unsigned char *b, std::size_t limit, bool fold) noexcept;

}  // namespace wl
