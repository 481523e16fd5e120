#include "text/boundary.h"

#include "wordloom.h"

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
    {.code = WORDLOOM_RULE_NONE,
     .clear_before = false,
     .clear_after = false,
     .no_apostrophe_after = false,
     .no_hyphen_after = false},
    {.code = WORDLOOM_RULE_WHOLE_WORD,
     .clear_before = true,
     .clear_after = true,
     .no_apostrophe_after = false,
     .no_hyphen_after = false},
    {.code = WORDLOOM_RULE_WORD_START,
     .clear_before = true,
     .clear_after = false,
     .no_apostrophe_after = false,
     .no_hyphen_after = false},
    {.code = WORDLOOM_RULE_WORD_END,
     .clear_before = false,
     .clear_after = true,
     .no_apostrophe_after = false,
     .no_hyphen_after = false},
    {.code = WORDLOOM_RULE_WHOLE_WORD_NO_APOSTROPHE,
     .clear_before = true,
     .clear_after = true,
     .no_apostrophe_after = true,
     .no_hyphen_after = false},
    {.code = WORDLOOM_RULE_WORD_END_NO_APOSTROPHE,
     .clear_before = false,
     .clear_after = true,
     .no_apostrophe_after = true,
     .no_hyphen_after = false},
    {.code = WORDLOOM_RULE_WHOLE_WORD_NO_HYPHEN,
     .clear_before = true,
     .clear_after = true,
     .no_apostrophe_after = false,
     .no_hyphen_after = true},
    {.code = WORDLOOM_RULE_WORD_END_NO_HYPHEN,
     .clear_before = false,
     .clear_after = true,
     .no_apostrophe_after = false,
     .no_hyphen_after = true},
    {.code = WORDLOOM_RULE_WHOLE_WORD_NEITHER,
     .clear_before = true,
     .clear_after = true,
     .no_apostrophe_after = true,
     .no_hyphen_after = true},
    {.code = WORDLOOM_RULE_WORD_END_NEITHER,
     .clear_before = false,
     .clear_after = true,
     .no_apostrophe_after = true,
     .no_hyphen_after = true},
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
