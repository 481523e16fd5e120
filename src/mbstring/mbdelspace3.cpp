#include "wordloom.h"

#include "core/bytes.h"
#include "core/chartables.h"

// mbdelspace3 (ordinal 12)
// Copies in to out, shortening every run of white-space bytes (tab, line
// feed, vertical tab, form feed, carriage return, space) to its first byte,
// which is kept as it is; nothing is trimmed, and the full-width space is
// not white space here.  Writes the result and its terminator into out,
// which must hold strlen(in) + 1 bytes and may be in itself or start before
// it.  Returns out.  No trail byte is white space, so no double-byte
// character is split, and a lone lead byte before the terminator is copied.
char *mbdelspace3(char *out, const char *in) noexcept
{
    const unsigned char *p = wl::bytes(in);
    unsigned char *w = wl::bytes(out);
    bool in_run = false;
    // The write position never passes the read position, so out may lie
    // over in; each byte is read before its place can be written.
    for (unsigned char b; (b = *p) != 0; ++p) {
        const bool space = wl::is_space(b);
        if (!(space && in_run))
            *w++ = b;
        in_run = space;
    }
    *w = 0;
    return out;
}
