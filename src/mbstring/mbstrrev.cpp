#include "wordloom.h"

#include "core/charstep.h"
#include "mbstring/reverse.h"

// mbstrrev (ordinal 23)
// Reverses s in place and returns it.  Korean build: byte by byte, so a
// double-byte character comes out trail byte first.  Japanese build: by
// characters, each double-byte character keeping its byte order.  A lone
// lead byte before the terminator is reversed as a single byte.
char *mbstrrev(char *s) noexcept
{
    // The Korean build reverses bytes; the Japanese build, characters.
    if constexpr (wl::korean_build)
        wl::byte_reverse(wl::bytes(s));
    else
        wl::mb_reverse(wl::bytes(s));
    return s;
}
