// The walks under the case conversions.  Each character keeps its length,
// so the string keeps its length and its terminator.
#include "core/casemap.h"

#include "core/build_tests.h"

namespace wl {

namespace {

// Double-byte characters by the build's lead test are stepped over whole.
// A lone lead byte before the terminator ends the walk: it is no letter, so
// mapping it as a single byte would leave it as it is anyway.
constexpr walk_rule ascii_case_chars{.lead = build_lead_test, .at_terminator = lone_lead::ends};

template <unsigned (*map)(unsigned)>
unsigned char *ascii_walk(unsigned char *s) noexcept
{
    unsigned char *p = s;
    for (char_read c = read_char<ascii_case_chars>(p); !c.at_end(); p += c.length, c = read_char<ascii_case_chars>(p))
        if (c.length == 1)
            *p = static_cast<unsigned char>(map(*p));
    return s;
}

template <mbchar (*map)(mbchar)>
unsigned char *full_width_walk(unsigned char *s) noexcept
{
    unsigned char *p = s;
    for (char_read c = sjis_read_char(p); !c.at_end(); p += c.length, c = sjis_read_char(p)) {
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
