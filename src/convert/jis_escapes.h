// The pieces of the 7-bit JIS walk that its kernels share with it.
#pragma once

#include <cstdint>

#include "convert/to_sjis.h"

namespace wl {

inline constexpr unsigned char esc = 0x1B;

// Each test looks at a byte only once the bytes before it matched, so none
// reads past a terminator.
inline bool at_run_start(const unsigned char *p) noexcept
{
    return p[0] == esc && p[1] == '$' && (p[2] == '@' || p[2] == 'B');
}

inline bool at_run_end(const unsigned char *p) noexcept
{
    return p[0] == esc && p[1] == '(' && (p[2] == 'J' || p[2] == 'B');
}

inline void put_pair(unsigned char *p, std::uint16_t code) noexcept
{
    p[0] = static_cast<unsigned char>(code >> 8);
    p[1] = static_cast<unsigned char>(code);
}

// Outside a run, at a byte before the terminator: an opening escape starts
// a run and is dropped, any other byte is copied.
inline void step_outside_run(const unsigned char *&r, unsigned char *&w, bool &in_run, bool &paired) noexcept
{
    if (at_run_start(r)) {
        r += 3;
        in_run = true;
        paired = false;
    } else {
        *w++ = *r++;
    }
}

// Inside a run, at two bytes before the terminator: a closing escape after
// a pair ends the run and is dropped, anything else is converted as a pair.
inline void step_inside_run(const unsigned char *&r, unsigned char *&w, bool &in_run, bool &paired) noexcept
{
    if (paired && at_run_end(r)) {
        r += 3;
        in_run = false;
    } else {
        put_pair(w, jis_to_sjis(static_cast<std::uint16_t>(r[0] << 8 | r[1])));
        r += 2;
        w += 2;
        paired = true;
    }
}

}  // namespace wl
