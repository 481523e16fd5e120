#include "wordloom.h"

#include "core/bytes.h"
#include "mbstring/compare.h"

// mbstricmp (ordinal 25)
// Compares s1 with s2 byte by byte with A-Z folded to a-z, trail bytes of
// double-byte characters included; changes nothing.  Returns the folded
// byte of s1 minus the folded byte of s2 at the first difference (so '_'
// sorts below every letter), or 0.  A lone lead byte before the terminator
// is one more byte.
int mbstricmp(const char *s1, const char *s2) noexcept
{
    return wl::compare_bytes(wl::bytes(s1), wl::bytes(s2), wl::no_limit, true);
}
