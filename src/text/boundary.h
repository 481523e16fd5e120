// The word-boundary test behind wordcheck, shared with Rekkc.
#pragma once

#include <cstddef>

namespace wl {

// Whether the span of len bytes at offset pos of s stands on the word
// boundaries that rule asks for; false for an unknown rule.  The caller
// makes sure pos + len is at most the length of s.
bool span_on_boundaries(int rule, const unsigned char *s, std::size_t pos, std::size_t len) noexcept;

}  // namespace wl
