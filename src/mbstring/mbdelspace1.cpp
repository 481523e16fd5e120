#include "wordloom.h"

#include <cstring>

#include "core/bytes.h"

// mbdelspace1 (ordinal 11)
// Copies in to out without its leading run of ASCII spaces (0x20) and
// full-width spaces (0x81 0x40), mixed in any order; tabs and spaces after
// the first other byte stay.  Writes the result and its terminator into out,
// which must hold strlen(in) + 1 bytes and may be in itself or start before
// it.  Returns out.  A lone 0x81 before the terminator is not a space and is
// copied.
char *mbdelspace1(char *out, const char *in) noexcept
{
    const unsigned char *p = wl::bytes(in);
    for (;;) {
        if (p[0] == 0x81 && p[1] == 0x40)
            p += 2;
        else if (p[0] == 0x20)
            ++p;
        else
            break;
    }
    // out may overlap what is left of in.
    std::memmove(out, p, std::strlen(reinterpret_cast<const char *>(p)) + 1);
    return out;
}
