#include "wordloom.h"

#include "core/bytes.h"
#include "core/reverse.h"

// mbstrrev (ordinal 23)
// Reverses s in place and returns it.  Korean build: byte by byte, so a
// double-byte character comes out trail byte first.  Japanese build: by
// characters, each double-byte character keeping its byte order.  A lone
// lead byte before the terminator is reversed as a single byte.
char *mbstrrev(char *s) noexcept
{
    wl::build_reverse(wl::bytes(s));
    return s;
}
