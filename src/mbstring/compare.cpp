#include "mbstring/compare.h"

#include "mbstring/casemap.h"

namespace wl {

int compare_bytes(const unsigned char *a, const unsigned char *b, std::size_t limit, bool fold) noexcept
{
    if (a == b)
        return 0;
    for (; limit != 0; --limit, ++a, ++b) {
        const unsigned x = fold ? ascii_tolower(*a) : *a;
        const unsigned y = fold ? ascii_tolower(*b) : *b;
        // A difference stops before an unequal terminator is passed; equal
        // bytes stop only at the common terminator.
        if (x != y || x == 0)
            return static_cast<int>(x) - static_cast<int>(y);
    }
    return 0;
}

}  // namespace wl
