// The word-boundary test behind wordcheck, shared with Rekkc.
#pragma once

#include <cstddef>

namespace wl {

// 0 when the span of len bytes at offset pos of s stands on the word
// boundaries that rule asks for, 1 when it does not or the rule is unknown.
// The caller makes sure pos + len is at most the length of s.
int span_check(int rule, const unsigned char *s, std::size_t pos, std::size_t len) noexcept;

}  // namespace wl
