#include "wordloom.h"

#include "core/bytes.h"
#include "search/boyer_moore.h"

// bmstrstr2 (ordinal 21)
// Searches text for the pattern prepared in slot 2 by bminitialize2;
// pattern must be that pattern.  Changes nothing.  Returns the leftmost
// occurrence, or null when there is none.  An empty slot (never prepared,
// or prepared with the empty pattern) returns text itself.  The search is
// byte by byte and knows nothing of double-byte characters: it may match
// from a trail byte, and a lead byte before the terminator is an ordinary
// byte.  A pattern shorter than the prepared one gives null.  Stateful:
// callers of slot 2 take turns.
char *bmstrstr2(const char *text, const char *pattern) noexcept
{
    return const_cast<char *>(
        reinterpret_cast<const char *>(wl::bm_search(wl::bm_slot2, wl::bytes(text), wl::bytes(pattern))));
}
