// The one character step.  Every walk in the library reads its characters
// with read_char, naming the lead test it uses and what it does with a lead
// byte right before the terminator, so that choice is made once at each
// walk and carried out here.
#pragma once

#include <type_traits>

#include "core/bytes.h"
#include "core/chartables.h"

namespace wl {

struct char_read {
    mbchar code;  // the character; see lone_lead for a lead byte at the end
    int length;   // bytes to step over: 0, 1 or 2

    // The terminator, or a lone lead byte that the rule ends the string at.
    constexpr bool at_end() const noexcept { return code == 0 || length == 0; }
};

// What a walk does with a lead byte directly before the terminator.
enum class lone_lead {
    // Reads as the end of the string (code 0) and steps onto the NUL.
    ends,
    // Reads as a character of its own byte and steps onto the NUL.
    single,
    // Is overwritten with NUL, so the string now ends there; reads as its
    // own byte without moving, which at_end() takes for the end.
    cut,
};

// Which lead test a walk uses: the fixed Shift-JIS test, or the gated test
// that finds no lead byte while dbcs_enabled is clear.
enum class lead_test { sjis, gated };

template <lead_test test>
bool is_lead(unsigned char b) noexcept
{
    if constexpr (test == lead_test::sjis)
        return sjis_is_lead(b);
    else
        return dbcs_is_lead(b);
}

struct walk_rule {
    lead_test lead;
    lone_lead at_terminator;
    // A lead byte pairs only with a trail byte after it, and stands alone
    // before any other; otherwise it pairs with whatever non-NUL byte
    // follows it.
    bool second_must_trail = false;
};

// The character at p under rule.  Reads at most two bytes, the second only
// after the first is known to be a lead byte and not the terminator.
template <walk_rule rule, typename Byte>
char_read read_char(Byte *p) noexcept
{
    static_assert(std::is_same_v<std::remove_const_t<Byte>, unsigned char>);
    const unsigned char b = p[0];
    if (b == 0)
        return {0, 0};
    if (!is_lead<rule.lead>(b))
        return {b, 1};
    const unsigned char second = p[1];
    if (second == 0) {
        if constexpr (rule.at_terminator == lone_lead::ends) {
            return {0, 1};
        } else if constexpr (rule.at_terminator == lone_lead::single) {
            return {b, 1};
        } else {
            static_assert(!std::is_const_v<Byte>, "a cutting walk needs a string it may change");
            p[0] = 0;
            return {b, 0};
        }
    }
    if (rule.second_must_trail && !sjis_is_trail(second))
        return {b, 1};
    return {static_cast<mbchar>(b << 8 | second), 2};
}

// No lead test finds a lead byte below 0x80, so wherever a character
// begins such a byte is a whole character under every rule, and a run of
// them may be read a byte at a time.
constexpr bool is_ascii(unsigned char b) noexcept { return b < 0x80; }

constexpr bool no_ascii_lead_byte() noexcept
{
    for (unsigned b = 0; b < 0x80; ++b)
        if (sjis_is_lead(static_cast<unsigned char>(b)))
            return false;
    return true;
}
static_assert(no_ascii_lead_byte() && is_ascii(0x7F) && !is_ascii(0x80), "lead bytes lie above ASCII");

// The fixed Shift-JIS step: a lone lead byte reads as the end.
inline constexpr walk_rule sjis_chars{.lead = lead_test::sjis, .at_terminator = lone_lead::ends};

// The gated step, which cuts a lone lead byte off the string.
inline constexpr walk_rule dbcs_cutting_chars{.lead = lead_test::gated, .at_terminator = lone_lead::cut};

inline char_read sjis_read_char(const unsigned char *p) noexcept { return read_char<sjis_chars>(p); }
inline char_read dbcs_read_char(unsigned char *p) noexcept { return read_char<dbcs_cutting_chars>(p); }

// Writes a valid lead/trail pair as two bytes, anything else as its low
// byte alone.  Writes no terminator; returns the bytes written.
inline int sjis_write_char(unsigned char *p, mbchar code) noexcept
{
    if (sjis_is_pair(code)) {
        p[0] = static_cast<unsigned char>(code >> 8);
        p[1] = static_cast<unsigned char>(code);
        return 2;
    }
    p[0] = static_cast<unsigned char>(code);
    return 1;
}

}  // namespace wl
