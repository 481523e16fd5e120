#include "text/boundary.h"

#include "core/chartables.h"

namespace wl {

namespace {

// The units digit of a code names the sides that must not touch a letter
// or digit (1 both, 2 before, 3 after); the tens digit the characters
// refused right after the span (1 apostrophe, 2 hyphen, 3 both).
struct boundary_rule {
    int code;
    bool clear_before;  // no letter or digit right before the span
    bool clear_after;   // no letter or digit right after it
    bool no_apostrophe_after;
    bool no_hyphen_after;
};

constexpr boundary_rule boundary_rules[] = {
    {.code = 0, .clear_before = false, .clear_after = false, .no_apostrophe_after = false, .no_hyphen_after = false},
    {.code = 1, .clear_before = true, .clear_after = true, .no_apostrophe_after = false, .no_hyphen_after = false},
    {.code = 2, .clear_before = true, .clear_after = false, .no_apostrophe_after = false, .no_hyphen_after = false},
    {.code = 3, .clear_before = false, .clear_after = true, .no_apostrophe_after = false, .no_hyphen_after = false},
    {.code = 11, .clear_before = true, .clear_after = true, .no_apostrophe_after = true, .no_hyphen_after = false},
    {.code = 13, .clear_before = false, .clear_after = true, .no_apostrophe_after = true, .no_hyphen_after = false},
    {.code = 21, .clear_before = true, .clear_after = true, .no_apostrophe_after = false, .no_hyphen_after = true},
    {.code = 23, .clear_before = false, .clear_after = true, .no_apostrophe_after = false, .no_hyphen_after = true},
    {.code = 31, .clear_before = true, .clear_after = true, .no_apostrophe_after = true, .no_hyphen_after = true},
    {.code = 33, .clear_before = false, .clear_after = true, .no_apostrophe_after = true, .no_hyphen_after = true},
};

}  // namespace

bool span_on_boundaries(int rule, const unsigned char *s, std::size_t pos, std::size_t len) noexcept
{
    for (const boundary_rule &r : boundary_rules) {
        if (r.code != rule)
            continue;
        // Offset 0 has nothing before it, which counts as no letter or digit.
        const bool touches_before = pos > 0 && is_alnum(s[pos - 1]);
        const unsigned char after = s[pos + len];
        const bool rejected = (r.clear_before && touches_before) || (r.clear_after && is_alnum(after)) ||
                              (r.no_apostrophe_after && after == '\'') || (r.no_hyphen_after && after == '-');
        return !rejected;
    }
    return false;
}

}  // namespace wl
