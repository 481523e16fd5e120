// Byte classes: the ASCII class table and the two Shift-JIS class tables,
// built from their ranges, and the byte tests every walk uses.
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

// Shift-JIS (code page 932) byte ranges, as encoding references give them.
inline constexpr byte_range sjis_lead_ranges[] = {{0x81, 0x9F, 0}, {0xE0, 0xFC, 0}};
inline constexpr byte_range sjis_trail_ranges[] = {{0x40, 0x7E, 0}, {0x80, 0xFC, 0}};
inline constexpr byte_range sjis_kana_punct_range = {0xA1, 0xA5, 0};
inline constexpr byte_range sjis_katakana_range = {0xA6, 0xDF, 0};

struct sjis_bits {
    unsigned char lead, trail, katakana, kana_punct;
};

constexpr class_table sjis_class_table(sjis_bits bits)
{
    const byte_range ranges[] = {
        {sjis_lead_ranges[0].low, sjis_lead_ranges[0].high, bits.lead},
        {sjis_lead_ranges[1].low, sjis_lead_ranges[1].high, bits.lead},
        {sjis_trail_ranges[0].low, sjis_trail_ranges[0].high, bits.trail},
        {sjis_trail_ranges[1].low, sjis_trail_ranges[1].high, bits.trail},
        {sjis_kana_punct_range.low, sjis_kana_punct_range.high, bits.kana_punct},
        {sjis_katakana_range.low, sjis_katakana_range.high, bits.katakana},
    };
    return table_from_ranges(ranges);
}

// The fixed Shift-JIS classes: 0x04 lead, 0x08 trail, 0x01 half-width
// katakana, 0x02 half-width kana punctuation.
inline constexpr unsigned char sjis_lead_bit = 0x04;
inline constexpr unsigned char sjis_trail_bit = 0x08;
inline constexpr class_table sjis_table = sjis_class_table({sjis_lead_bit, sjis_trail_bit, 0x01, 0x02});

// The same ranges with the bits the gated tests read: 0x01 lead, 0x02
// trail, 0x04 half-width katakana, 0x08 half-width kana punctuation.
inline constexpr unsigned char lead_table_lead_bit = 0x01;
inline constexpr unsigned char lead_table_trail_bit = 0x02;
inline constexpr class_table lead_table =
    sjis_class_table({lead_table_lead_bit, lead_table_trail_bit, 0x04, 0x08});

static_assert(ctype_table[0x08] == 0x01 && ctype_table[0x09] == 0x03 && ctype_table[0x0D] == 0x03);
static_assert(ctype_table[0x0E] == 0x01 && ctype_table[0x1F] == 0x01 && ctype_table[0x20] == 0x0A);
static_assert(ctype_table[0x21] == 0x0C && ctype_table[0x2F] == 0x0C && ctype_table[0x30] == 0x38);
static_assert(ctype_table[0x39] == 0x38 && ctype_table[0x3A] == 0x0C && ctype_table[0x40] == 0x0C);
static_assert(ctype_table[0x41] == 0x58 && ctype_table[0x46] == 0x58 && ctype_table[0x47] == 0x48);
static_assert(ctype_table[0x5A] == 0x48 && ctype_table[0x5B] == 0x0C && ctype_table[0x60] == 0x0C);
static_assert(ctype_table[0x61] == 0x98 && ctype_table[0x66] == 0x98 && ctype_table[0x67] == 0x88);
static_assert(ctype_table[0x7A] == 0x88 && ctype_table[0x7B] == 0x0C && ctype_table[0x7E] == 0x0C);
static_assert(ctype_table[0x7F] == 0x01 && ctype_table[0x80] == 0x00 && ctype_table[0xFF] == 0x00);

static_assert(sjis_table[0x3F] == 0x00 && sjis_table[0x40] == 0x08 && sjis_table[0x7E] == 0x08);
static_assert(sjis_table[0x7F] == 0x00 && sjis_table[0x80] == 0x08 && sjis_table[0x81] == 0x0C);
static_assert(sjis_table[0x9F] == 0x0C && sjis_table[0xA0] == 0x08 && sjis_table[0xA1] == 0x0A);
static_assert(sjis_table[0xA5] == 0x0A && sjis_table[0xA6] == 0x09 && sjis_table[0xDF] == 0x09);
static_assert(sjis_table[0xE0] == 0x0C && sjis_table[0xFC] == 0x0C && sjis_table[0xFD] == 0x00);
static_assert(sjis_table[0xFF] == 0x00);

static_assert(lead_table[0x3F] == 0x00 && lead_table[0x40] == 0x02 && lead_table[0x7E] == 0x02);
static_assert(lead_table[0x7F] == 0x00 && lead_table[0x80] == 0x02 && lead_table[0x81] == 0x03);
static_assert(lead_table[0x9F] == 0x03 && lead_table[0xA0] == 0x02 && lead_table[0xA1] == 0x0A);
static_assert(lead_table[0xA5] == 0x0A && lead_table[0xA6] == 0x06 && lead_table[0xDF] == 0x06);
static_assert(lead_table[0xE0] == 0x03 && lead_table[0xFC] == 0x03 && lead_table[0xFD] == 0x00);

// ASCII class tests.
inline bool is_alnum(unsigned char b) noexcept { return (ctype_table[b] & ct_alnum) != 0; }
inline bool is_alpha(unsigned char b) noexcept { return (ctype_table[b] & ct_alpha) != 0; }
inline bool is_digit(unsigned char b) noexcept { return (ctype_table[b] & ct_digit) != 0; }
inline bool is_space(unsigned char b) noexcept { return (ctype_table[b] & ct_space) != 0; }
inline bool is_punct(unsigned char b) noexcept { return (ctype_table[b] & ct_punct) != 0; }

// The fixed Shift-JIS tests, which ignore dbcs_enabled.
inline bool sjis_is_lead(unsigned char b) noexcept { return (sjis_table[b] & sjis_lead_bit) != 0; }
inline bool sjis_is_trail(unsigned char b) noexcept { return (sjis_table[b] & sjis_trail_bit) != 0; }
inline bool sjis_is_pair(unsigned code) noexcept
{
    return sjis_is_lead(static_cast<unsigned char>(code >> 8)) &&
           sjis_is_trail(static_cast<unsigned char>(code));
}

// The gated tests: no byte is a lead or trail byte while dbcs_enabled is clear.
inline bool dbcs_is_lead(unsigned char b) noexcept
{
    return dbcs_enabled != 0 && (lead_table[b] & lead_table_lead_bit) != 0;
}
inline bool dbcs_is_trail(unsigned char b) noexcept
{
    return dbcs_enabled != 0 && (lead_table[b] & lead_table_trail_bit) != 0;
}

}  // namespace wl
