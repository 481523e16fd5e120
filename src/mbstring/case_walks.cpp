// The walks under the case conversions.  Each character keeps its length,
// so the string keeps its length and its terminator.
#include "mbstring/casemap.h"

#include "core/charstep.h"

namespace wl {

namespace {

// A byte that passes the build's lead test is stepped over with the byte
// after it, unless that byte is the terminator, where the walk ends.
template <unsigned (*map)(unsigned)>
unsigned char *ascii_walk(unsigned char *s) noexcept
{
    unsigned char *p = s;
    while (*p != 0) {
        if (build_is_lead(*p)) {
            if (p[1] == 0)
                break;
            p += 2;
        } else {
            *p = static_cast<unsigned char>(map(*p));
            ++p;
        }
    }
    return s;
}

template <mbchar (*map)(mbchar)>
unsigned char *full_width_walk(unsigned char *s) noexcept
{
    unsigned char *p = s;
    for (char_read c = sjis_read_char(p); c.code != 0; p += c.length, c = sjis_read_char(p)) {
        const mbchar mapped = map(c.code);
        // Every mapped code is a lead 0x82 pair, so it fits the two bytes read.
        if (mapped != c.code)
            sjis_write_char(p, mapped);
    }
    return s;
}

}  // namespace

unsigned char *ascii_upper(unsigned char *s) noexcept { return ascii_walk<ascii_toupper>(s); }
unsigned char *ascii_lower(unsigned char *s) noexcept { return ascii_walk<ascii_tolower>(s); }
unsigned char *mb_full_lower(unsigned char *s) noexcept { return full_width_walk<full_tolower>(s); }
unsigned char *mb_full_upper(unsigned char *s) noexcept { return full_width_walk<full_toupper>(s); }

}  // namespace wl
