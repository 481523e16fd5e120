// The pieces of the 7-bit JIS walk that its kernels share with it.
#pragma once

#include <cstdint>

#include "convert/jis_text_to_sjis.h"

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

// One step of the walk: an escape, a byte or a pair.  Nothing is checked
// for the terminator: the caller knows a whole escape or pair is there, or
// has looked.
inline void jis_step(jis_walk &at) noexcept
{
    if (!at.in_run) {
        if (at_run_start(at.r)) {
            at.r += 3;
            at.in_run = true;
            at.paired = false;
        } else {
            *at.w++ = *at.r++;
        }
    } else if (at.paired && at_run_end(at.r)) {
        at.r += 3;
        at.in_run = false;
    } else {
        put_pair(at.w, jis_to_sjis(static_cast<std::uint16_t>(at.r[0] << 8 | at.r[1])));
        at.r += 2;
        at.w += 2;
        at.paired = true;
    }
}

}  // namespace wl
