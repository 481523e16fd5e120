// In-place reversals.
#pragma once

namespace wl {

// Reverses the bytes before the terminator.  Returns s.
unsigned char *byte_reverse(unsigned char *s) noexcept;

// Reverses the characters, keeping each double-byte character (a Shift-JIS
// lead byte followed by a trail byte) in its byte order.  A lead byte
// followed by a non-trail byte, or by the terminator, is reversed like two
// single bytes.  Returns s.
unsigned char *mb_reverse(unsigned char *s) noexcept;

// The build's reversal, behind mbstrrev: bytes in the Korean build,
// characters in the Japanese build.  Returns s.
unsigned char *build_reverse(unsigned char *s) noexcept;

}  // namespace wl
