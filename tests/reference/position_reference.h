// The position tests as a literal walk from the start of the string, one
// character at a time: the yardstick for the library's shortcut.
#pragma once

#include "core/charstep.h"

namespace reference {

inline bool starts_double_byte_at(int n, const unsigned char *s)
{
    if (n < 0)
        return false;
    int p = 0;
    while (p < n && s[p] != 0)
        p += (wl::build_is_lead(s[p]) && s[p + 1] != 0) ? 2 : 1;
    return p == n && wl::build_is_lead(s[p]);
}

inline bool is_second_byte_at(int n, const unsigned char *s)
{
    if (n < 0)
        return false;
    int p = 0;
    while (p < n && s[p] != 0) {
        if (wl::build_is_lead(s[p])) {
            ++p;
            if (s[p] == 0)
                return false;
            if (p == n)
                return wl::build_is_trail(s[p]);
        }
        ++p;
    }
    return false;
}

}  // namespace reference
