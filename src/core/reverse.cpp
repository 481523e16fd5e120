#include "core/reverse.h"

#include <cstring>
#include <utility>

#include "core/bytes.h"
#include "core/charstep.h"
#include "core/variant.h"

namespace wl {

namespace {

void reverse_range(unsigned char *first, unsigned char *last) noexcept
{
    while (first < last)
        std::swap(*first++, *--last);
}

// A lead byte keeps its order only with a trail byte after it; before any
// other byte, the terminator included, it is reversed as a single byte.
constexpr walk_rule reversal_chars{
    .lead = lead_test::sjis, .at_terminator = lone_lead::single, .second_must_trail = true};

}  // namespace

unsigned char *byte_reverse(unsigned char *s) noexcept
{
    reverse_range(s, s + std::strlen(chars(s)));
    return s;
}

// Swapping each pair first means the whole-string reversal puts it back in
// its own order.
unsigned char *mb_reverse(unsigned char *s) noexcept
{
    unsigned char *p = s;
    for (char_read c = read_char<reversal_chars>(p); !c.at_end(); p += c.length, c = read_char<reversal_chars>(p))
        if (c.length == 2)
            std::swap(p[0], p[1]);
    reverse_range(s, p);
    return s;
}

// The Korean build reverses bytes; the Japanese build, characters.
unsigned char *build_reverse(unsigned char *s) noexcept { return korean_build ? byte_reverse(s) : mb_reverse(s); }

}  // namespace wl
