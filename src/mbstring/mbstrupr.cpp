#include "wordloom.h"

#include "core/bytes.h"
#include "core/casemap.h"

// mbstrupr (ordinal 4)
// Changes the ASCII small letters of s to capitals in place, leaving every
// double-byte character the build recognises whole (Korean build: only
// while the DBCS flag is set).  Returns s.  A lead byte just before the
// terminator is left as it is and ends the walk.
char *mbstrupr(char *s) noexcept
{
    wl::ascii_upper(wl::bytes(s));
    return s;
}
