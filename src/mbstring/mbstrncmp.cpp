#include "wordloom.h"

#include "core/bytes.h"
#include "mbstring/compare.h"

// mbstrncmp (ordinal 26)
// Compares at most count bytes (not characters) of s1 and s2 as unsigned
// values; changes nothing.  Returns the byte of s1 minus the byte of s2 at
// the first difference, or 0.  A count may split a double-byte character,
// and a lone lead byte before the terminator is one more byte.
int mbstrncmp(const char *s1, const char *s2, unsigned int count) noexcept
{
    return wl::compare_bytes(wl::bytes(s1), wl::bytes(s2), count, false);
}
