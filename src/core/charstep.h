// One-character steps: read or write the character at a position.  Every
// forward walk goes through these, so the treatment of a lead byte just
// before the terminator lives here.
#pragma once

#include "chartables.h"
#include "variant.h"

namespace wl {

struct char_read {
    mbchar code;   // 0 at the end of the string
    int length;    // bytes to step over: 0, 1 or 2
};

// A lead byte pairs with whatever non-NUL byte follows it; a lead byte
// before the terminator reads as the end (code 0) and steps onto the NUL.
inline char_read sjis_read_char(const unsigned char *p) noexcept
{
    const unsigned char b = p[0];
    if (b == 0)
        return {0, 0};
    if (!sjis_is_lead(b))
        return {b, 1};
    if (p[1] == 0)
        return {0, 1};
    return {static_cast<mbchar>(b << 8 | p[1]), 2};
}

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

// The gated read step.  A lone lead byte before the terminator is cut off:
// it is overwritten with NUL and read as its own value without moving, so
// the next read at the same place gives the end.
inline char_read dbcs_read_char(unsigned char *p) noexcept
{
    const unsigned char b = p[0];
    if (b == 0)
        return {0, 0};
    if (!dbcs_is_lead(b))
        return {b, 1};
    if (p[1] == 0) {
        p[0] = 0;
        return {b, 0};
    }
    return {static_cast<mbchar>(b << 8 | p[1]), 2};
}

// The lead and trail tests of the build's own walks: the gated tests in
// the Korean build, the fixed Shift-JIS tests in the Japanese build.
inline bool build_is_lead(unsigned char b) noexcept
{
    if constexpr (korean_build)
        return dbcs_is_lead(b);
    else
        return sjis_is_lead(b);
}

inline bool build_is_trail(unsigned char b) noexcept
{
    if constexpr (korean_build)
        return dbcs_is_trail(b);
    else
        return sjis_is_trail(b);
}

// Unsigned view of a caller's string, taken once where an export begins.
inline const unsigned char *bytes(const char *s) noexcept
{
    return reinterpret_cast<const unsigned char *>(s);
}
inline unsigned char *bytes(char *s) noexcept { return reinterpret_cast<unsigned char *>(s); }

}  // namespace wl
