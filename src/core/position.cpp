// The walk from the start of the string up to an offset, one character per
// step with the build's lead test.  A lead byte steps over the byte after
// it whatever that byte is, and onto the terminator when it is the last.
#include "position.h"

#include "charstep.h"

namespace wl {

bool starts_double_byte_at(int n, const unsigned char *s) noexcept
{
    if (n < 0)
        return false;
    int p = 0;
    while (p < n && s[p] != 0)
        p += (build_is_lead(s[p]) && s[p + 1] != 0) ? 2 : 1;
    // A lead byte just before the terminator still counts as a start.
    return p == n && build_is_lead(s[p]);
}

bool is_second_byte_at(int n, const unsigned char *s) noexcept
{
    if (n < 0)
        return false;
    int p = 0;
    while (p < n && s[p] != 0) {
        if (build_is_lead(s[p])) {
            ++p;
            if (s[p] == 0)
                return false;
            if (p == n)
                return build_is_trail(s[p]);
        }
        ++p;
    }
    return false;
}

}  // namespace wl
