#include "wordloom.h"

#include "core/bytes.h"
#include "core/casemap.h"

// mbstrlwr (ordinal 5)
// Changes the ASCII capitals of s to small letters in place, leaving every
// double-byte character the build recognises whole (Korean build: only
// while the DBCS flag is set).  Returns s.  A lead byte just before the
// terminator is left as it is and ends the walk.
char *mbstrlwr(char *s) noexcept
{
    wl::ascii_lower(wl::bytes(s));
    return s;
}
