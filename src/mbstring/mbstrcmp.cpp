#include "wordloom.h"

#include "core/bytes.h"
#include "mbstring/compare.h"

// mbstrcmp (ordinal 24)
// Compares s1 with s2 byte by byte as unsigned values; changes nothing.
// Returns -1, 0 or +1, never another value.  Lead bytes get no special
// treatment: comparing lead before trail byte orders double-byte characters
// by their codes, and a lone lead byte before the terminator is one more byte.
int mbstrcmp(const char *s1, const char *s2) noexcept
{
    const int difference = wl::compare_bytes(wl::bytes(s1), wl::bytes(s2), wl::no_limit, false);
    return (difference > 0) - (difference < 0);
}
