// Byte tests and table look-ups that the conversions share.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "table_layout.h"

namespace codec::bytes {

constexpr bool in(unsigned b, unsigned low, unsigned high) { return b - low <= high - low; }

inline unsigned at(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// Both tests are one comparison each, with no branch: in Japanese text
// the lead and second bytes fall on either side of their ranges' gaps at
// random, which a branch would mispredict about half the time.
// 0x81..0x9F and 0xE0..0xFC are 0xA1..0xDC with bit 5 flipped.
constexpr bool is_sjis_lead(unsigned b) { return in(b ^ 0x20, 0xA1, 0xDC); }

constexpr bool is_sjis_trail(unsigned b) { return in(b, 0x40, 0xFC) & (b != 0x7F); }

constexpr bool lead_test_is_two_ranges()
{
    for (unsigned b = 0; b < 0x100; ++b)
        if (is_sjis_lead(b) != (in(b, 0x81, 0x9F) || in(b, 0xE0, 0xFC)))
            return false;
    return true;
}
static_assert(lead_test_is_two_ranges());

constexpr bool is_half_width_katakana(unsigned b) { return in(b, 0xA1, 0xDF); }

// The code point of a Shift-JIS character of code page 932, or 0 when
// code page 932 has no such character (the NUL byte is code point 0 too).
inline std::uint32_t unicode_of(unsigned code)
{
    if (code < 0x100) {
        const std::uint16_t cp = tables::single_to_unicode[code];
        return cp == tables::none16 ? 0 : cp;
    }
    if (!is_sjis_lead(code >> 8) || !is_sjis_trail(code & 0xFF))
        return 0;
    return tables::double_to_unicode[tables::double_index(code)];
}

// How many bytes from p on are below 0x80, a word at a time.
inline std::size_t ascii_run(const char *p, std::size_t n)
{
    constexpr std::uint64_t high_bits = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if ((word & high_bits) != 0)
            break;
    }
    while (i < n && static_cast<unsigned char>(p[i]) < 0x80)
        ++i;
    return i;
}

// Copies the run of bytes below 0x80 that starts at text[i] to `to`, and
// moves both past it.
inline void copy_ascii_run(std::string_view text, std::size_t &i, char *&to)
{
    const std::size_t ascii = ascii_run(text.data() + i, text.size() - i);
    std::memcpy(to, text.data() + i, ascii);
    to += ascii;
    i += ascii;
}

// Writes the UTF-8 of a code point of the basic plane.
inline char *put_utf8(char *to, std::uint32_t cp)
{
    if (cp < 0x80) {
        *to++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *to++ = static_cast<char>(0xC0 | cp >> 6);
        *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *to++ = static_cast<char>(0xE0 | cp >> 12);
        *to++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return to;
}

// Writes the UTF-8 of a packed table entry: its bytes from the lowest up.
// On a little-endian machine one store of all four does it; the fourth
// byte, the length, is written over by what comes next (the room holds
// four bytes beyond the most the text can give).
inline char *put_packed(char *to, std::uint32_t packed)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(to, &packed, 4);
    } else {
        to[0] = static_cast<char>(packed & 0xFF);
        to[1] = static_cast<char>(packed >> 8 & 0xFF);
        to[2] = static_cast<char>(packed >> 16 & 0xFF);
    }
    return to + (packed >> 24);
}

}  // namespace codec::bytes
