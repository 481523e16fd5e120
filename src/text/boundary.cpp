#include "text/boundary.h"

#include "core/chartables.h"

namespace wl {

namespace {

// The units digit of a code names the sides that must not touch a letter
// or digit (1 both, 2 before, 3 after); the tens digit the characters
// refused right after the span (1 apostrophe, 2 hyphen, 3 both).
struct boundary_rule {
    int code;
    bool before, after, no_apostrophe, no_hyphen;
};

constexpr boundary_rule boundary_rules[] = {
    {0, false, false, false, false},
    {1, true, true, false, false},
    {2, true, false, false, false},
    {3, false, true, false, false},
    {11, true, true, true, false},
    {13, false, true, true, false},
    {21, true, true, false, true},
    {23, false, true, false, true},
    {31, true, true, true, true},
    {33, false, true, true, true},
};

}  // namespace

int span_check(int rule, const unsigned char *s, std::size_t pos, std::size_t len) noexcept
{
    for (const boundary_rule &r : boundary_rules) {
        if (r.code != rule)
            continue;
        // Offset 0 has nothing before it, which counts as no letter or digit.
        const bool touches_before = pos > 0 && is_alnum(s[pos - 1]);
        const unsigned char after = s[pos + len];
        const bool rejected = (r.before && touches_before) || (r.after && is_alnum(after)) ||
                              (r.no_apostrophe && after == '\'') || (r.no_hyphen && after == '-');
        return rejected ? 1 : 0;
    }
    return 1;
}

}  // namespace wl
