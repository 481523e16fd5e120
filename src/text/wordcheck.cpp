#include "wordloom.h"

#include <cstddef>

#include "core/bytes.h"
#include "text/boundary.h"

// wordcheck (ordinal 17)
// Changes nothing.  Returns 0 when the span of len bytes at offset pos of s
// is acceptable under rule and 1 when it is not: an inverted answer.
// Rules: 0 accepts every span; 1 wants no letter or digit on either side,
// 2 none before, 3 none after; 11, 21 and 31 are rule 1 and 13, 23 and 33
// rule 3 that also refuse an apostrophe (11, 13), a hyphen (21, 23) or
// either (31, 33) right after the span.  Any other rule answers 1.  So
// does a span that does not lie inside s (a negative pos or len, or
// pos + len beyond the terminator); s is then read only up to its
// terminator.  Bytes from 0x80 up are never letters or digits, so a
// double-byte character beside the span, or a lead byte just before the
// terminator, never makes it fail.
int wordcheck(int rule, const char *s, int pos, int len) noexcept
{
    if (pos < 0 || len < 0)
        return WORDLOOM_NO;
    const std::size_t end = static_cast<std::size_t>(pos) + static_cast<std::size_t>(len);
    for (std::size_t i = 0; i < end; ++i)
        if (s[i] == 0)
            return WORDLOOM_NO;
    return wl::span_on_boundaries(rule, wl::bytes(s), static_cast<std::size_t>(pos), static_cast<std::size_t>(len))
               ? WORDLOOM_YES
               : WORDLOOM_NO;
}
