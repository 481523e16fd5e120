// The separator walk and the upper-casing copy under the path exports.
#include "path/pathsplit.h"

#include <cstring>

#include "core/casemap.h"
#include "core/charstep.h"

namespace wl {

std::size_t last_separator(const unsigned char *path) noexcept
{
    std::size_t last = no_separator;
    std::size_t i = 0;
    // A 0x5C inside a pair reads as part of a code of 0x8100 or more, never as 0x5C.
    for (char_read c = sjis_read_char(path); !c.at_end(); i += c.length, c = sjis_read_char(path + i))
        if (c.code == path_separator)
            last = i;
    return last;
}

void copy_upper(unsigned char *out, const unsigned char *from, std::size_t count) noexcept
{
    // memmove, since a caller may pass its path as the output.
    std::memmove(out, from, count);
    out[count] = 0;
    ascii_upper(out);
}

}  // namespace wl
