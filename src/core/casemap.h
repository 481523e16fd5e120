// The four case maps and the whole-string conversions built on them.
#pragma once

#include "core/chartables.h"

namespace wl {

// a-z to A-Z; every other byte unchanged.
inline unsigned ascii_toupper(unsigned c) noexcept { return (c >= 0x61 && c <= 0x7A) ? c - 0x20 : c; }
// A-Z to a-z; every other byte unchanged.
inline unsigned ascii_tolower(unsigned c) noexcept { return (c >= 0x41 && c <= 0x5A) ? c + 0x20 : c; }
// Full-width a-z (0x8281-0x829A) to full-width A-Z (0x8260-0x8279).
inline mbchar full_toupper(mbchar code) noexcept
{
    return (code >= 0x8281 && code <= 0x829A) ? static_cast<mbchar>(code - 0x21) : code;
}
// Full-width A-Z (0x8260-0x8279) to full-width a-z (0x8281-0x829A).
inline mbchar full_tolower(mbchar code) noexcept
{
    return (code >= 0x8260 && code <= 0x8279) ? static_cast<mbchar>(code + 0x21) : code;
}

// Full-width letters only, in place; ASCII letters stay.  Characters are
// read with the fixed Shift-JIS step, and a lone lead byte before the
// terminator ends the walk unchanged.  Return s.
unsigned char *mb_full_lower(unsigned char *s) noexcept;
unsigned char *mb_full_upper(unsigned char *s) noexcept;

// ASCII letters only, in place, stepping over every double-byte character
// the build's lead test recognises.  The exports mbstrupr and mbstrlwr.
unsigned char *ascii_upper(unsigned char *s) noexcept;
unsigned char *ascii_lower(unsigned char *s) noexcept;

}  // namespace wl
