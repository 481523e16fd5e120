// Byte classes: the ASCII class table and the Shift-JIS class table, each
// built from its ranges, and the byte tests every walk uses.
#pragma once

#include <array>
#include <cstdint>

namespace wl {

// A character code: a single byte's value, or lead * 256 + second byte.
// 0 is the end of the string.
using mbchar = std::uint16_t;

// Set once at load when the process's code page has double-byte ranges.
// Gates the Korean build's lead and trail tests and the classifiers.
extern std::uint32_t dbcs_enabled;

struct byte_range {
    unsigned char low;
    unsigned char high;
    unsigned char bits;
};

using class_table = std::array<unsigned char, 256>;

// ORs each range's bits into every byte value from low to high.
template <std::size_t N>
constexpr class_table table_from_ranges(const byte_range (&ranges)[N])
{
    class_table table{};
    for (const byte_range &r : ranges)
        for (unsigned b = r.low; b <= r.high; ++b)
            table[b] |= r.bits;
    return table;
}

// ctype_table bits.
inline constexpr unsigned char ct_control = 0x01;
inline constexpr unsigned char ct_space = 0x02;
inline constexpr unsigned char ct_punct = 0x04;
inline constexpr unsigned char ct_print = 0x08;
inline constexpr unsigned char ct_xdigit = 0x10;
inline constexpr unsigned char ct_digit = 0x20;
inline constexpr unsigned char ct_upper = 0x40;
inline constexpr unsigned char ct_lower = 0x80;
inline constexpr unsigned char ct_alnum = ct_digit | ct_upper | ct_lower;
inline constexpr unsigned char ct_alpha = ct_upper | ct_lower;

// ASCII classes; bytes from 0x80 up have none.
inline constexpr byte_range ctype_ranges[] = {
    {0x00, 0x1F, ct_control},
    {0x09, 0x0D, ct_space},
    {0x20, 0x20, ct_space | ct_print},
    {0x21, 0x7E, ct_print},
    {0x21, 0x2F, ct_punct},
    {0x30, 0x39, ct_digit | ct_xdigit},
    {0x3A, 0x40, ct_punct},
    {0x41, 0x46, ct_upper | ct_xdigit},
    {0x47, 0x5A, ct_upper},
    {0x5B, 0x60, ct_punct},
    {0x61, 0x66, ct_lower | ct_xdigit},
    {0x67, 0x7A, ct_lower},
    {0x7B, 0x7E, ct_punct},
    {0x7F, 0x7F, ct_control},
};
inline constexpr class_table ctype_table = table_from_ranges(ctype_ranges);

// sjis_table bits.
inline constexpr unsigned char sj_lead = 0x01;
inline constexpr unsigned char sj_trail = 0x02;
inline constexpr unsigned char sj_halfwidth_katakana = 0x04;
inline constexpr unsigned char sj_halfwidth_kana_punct = 0x08;

// Shift-JIS (code page 932) byte classes, as encoding references give the
// ranges.  Every lead byte is also a trail byte; the half-width kana bytes
// are trail bytes that stand alone when they start a character.
// The lead ranges on their own serve the vector kernels, which test ranges
// instead of looking bytes up.
inline constexpr byte_range sjis_lead_ranges[] = {
    {0x81, 0x9F, sj_lead},
    {0xE0, 0xFC, sj_lead},
};
inline constexpr byte_range sjis_ranges[] = {
    sjis_lead_ranges[0],
    sjis_lead_ranges[1],
    {0x40, 0x7E, sj_trail},
    {0x80, 0xFC, sj_trail},
    {0xA1, 0xA5, sj_halfwidth_kana_punct},
    {0xA6, 0xDF, sj_halfwidth_katakana},
};
inline constexpr class_table sjis_table = table_from_ranges(sjis_ranges);

// ASCII class tests.
constexpr bool is_alnum(unsigned char b) noexcept { return (ctype_table[b] & ct_alnum) != 0; }
constexpr bool is_alpha(unsigned char b) noexcept { return (ctype_table[b] & ct_alpha) != 0; }
constexpr bool is_digit(unsigned char b) noexcept { return (ctype_table[b] & ct_digit) != 0; }
constexpr bool is_space(unsigned char b) noexcept { return (ctype_table[b] & ct_space) != 0; }
constexpr bool is_punct(unsigned char b) noexcept { return (ctype_table[b] & ct_punct) != 0; }
constexpr bool is_control(unsigned char b) noexcept { return (ctype_table[b] & ct_control) != 0; }
constexpr bool is_print(unsigned char b) noexcept { return (ctype_table[b] & ct_print) != 0; }
constexpr bool is_xdigit(unsigned char b) noexcept { return (ctype_table[b] & ct_xdigit) != 0; }
constexpr bool is_upper(unsigned char b) noexcept { return (ctype_table[b] & ct_upper) != 0; }
constexpr bool is_lower(unsigned char b) noexcept { return (ctype_table[b] & ct_lower) != 0; }

// The fixed Shift-JIS tests, which ignore dbcs_enabled.
constexpr bool sjis_is_lead(unsigned char b) noexcept { return (sjis_table[b] & sj_lead) != 0; }
constexpr bool sjis_is_trail(unsigned char b) noexcept { return (sjis_table[b] & sj_trail) != 0; }
constexpr bool sjis_is_pair(unsigned code) noexcept
{
    return sjis_is_lead(static_cast<unsigned char>(code >> 8)) && sjis_is_trail(static_cast<unsigned char>(code));
}
constexpr bool is_halfwidth_katakana(unsigned char b) noexcept { return (sjis_table[b] & sj_halfwidth_katakana) != 0; }
constexpr bool is_halfwidth_kana_punct(unsigned char b) noexcept
{
    return (sjis_table[b] & sj_halfwidth_kana_punct) != 0;
}

// The gated tests: no byte is a lead or trail byte while dbcs_enabled is
// clear, and with it set the Shift-JIS ones are.
inline bool dbcs_is_lead(unsigned char b) noexcept { return dbcs_enabled != 0 && sjis_is_lead(b); }
inline bool dbcs_is_trail(unsigned char b) noexcept { return dbcs_enabled != 0 && sjis_is_trail(b); }

// Each range pinned at its first and last byte and the bytes just outside.
static_assert(is_control(0x00) && is_control(0x1F) && !is_control(0x20), "controls end below space");
static_assert(!is_space(0x08) && is_space(0x09) && is_space(0x0D) && !is_space(0x0E), "tab to carriage return");
static_assert(is_space(0x20) && is_print(0x20) && !is_punct(0x20), "space prints but is no punctuation");
static_assert(is_punct(0x21) && is_punct(0x2F) && !is_punct(0x30) && is_punct(0x3A) && is_punct(0x40),
              "punctuation around the digits");
static_assert(is_digit(0x30) && is_digit(0x39) && !is_digit(0x2F) && !is_digit(0x3A), "digits");
static_assert(is_xdigit(0x41) && is_xdigit(0x46) && !is_xdigit(0x47) && is_xdigit(0x61) && is_xdigit(0x66) &&
                  !is_xdigit(0x67),
              "hex letters");
static_assert(is_upper(0x41) && is_upper(0x5A) && !is_upper(0x40) && !is_upper(0x5B), "capitals");
static_assert(is_lower(0x61) && is_lower(0x7A) && !is_lower(0x60) && !is_lower(0x7B), "small letters");
static_assert(is_punct(0x5B) && is_punct(0x60) && is_punct(0x7B) && is_punct(0x7E), "punctuation between letters");
static_assert(is_control(0x7F) && !is_print(0x7F) && !is_punct(0x7F), "delete is a control only");
static_assert(ctype_table[0x80] == 0 && ctype_table[0xFF] == 0, "no ASCII class from 0x80 up");

static_assert(!sjis_is_lead(0x80) && sjis_is_lead(0x81) && sjis_is_lead(0x9F) && !sjis_is_lead(0xA0), "first leads");
static_assert(!sjis_is_lead(0xDF) && sjis_is_lead(0xE0) && sjis_is_lead(0xFC) && !sjis_is_lead(0xFD), "second leads");
static_assert(!sjis_is_trail(0x3F) && sjis_is_trail(0x40) && sjis_is_trail(0x7E) && !sjis_is_trail(0x7F),
              "trails below 0x7F");
static_assert(sjis_is_trail(0x80) && sjis_is_trail(0xFC) && !sjis_is_trail(0xFD), "trails from 0x80");
static_assert(!is_halfwidth_kana_punct(0xA0) && is_halfwidth_kana_punct(0xA1) && is_halfwidth_kana_punct(0xA5) &&
                  !is_halfwidth_kana_punct(0xA6),
              "half-width kana punctuation");
static_assert(!is_halfwidth_katakana(0xA5) && is_halfwidth_katakana(0xA6) && is_halfwidth_katakana(0xDF) &&
                  !is_halfwidth_katakana(0xE0),
              "half-width katakana");
static_assert(sjis_is_trail(0xA1) && sjis_is_trail(0xDF) && !sjis_is_lead(0xA1), "kana bytes trail but never lead");
static_assert(sjis_is_pair(0x829F) && !sjis_is_pair(0x837F) && !sjis_is_pair(0x0041), "pairs");

}  // namespace wl
