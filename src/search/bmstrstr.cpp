#include "wordloom.h"

#include "core/bytes.h"
#include "search/boyer_moore.h"

// bmstrstr (ordinal 20)
// Searches text for the pattern prepared in slot 1 by bminitialize;
// pattern must be that pattern.  Changes nothing.  Returns the leftmost
// occurrence, or null when there is none.  An empty slot (never prepared,
// or prepared with the empty pattern) returns text itself.  The search is
// byte by byte and knows nothing of double-byte characters: it may match
// from a trail byte, and a lead byte before the terminator is an ordinary
// byte.  A pattern shorter than the prepared one gives null.  Stateful:
// callers of slot 1 take turns.
char *bmstrstr(const char *text, const char *pattern) noexcept
{
    return const_cast<char *>(
        reinterpret_cast<const char *>(wl::bm_search(wl::bm_slot1, wl::bytes(text), wl::bytes(pattern))));
}
