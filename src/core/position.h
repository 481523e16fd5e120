// Position tests of the build: does the byte at an offset begin a
// double-byte character, or is it the second byte of one?  Offsets outside
// the string (negative, or at or beyond the terminator) are never read and
// answer no.
#pragma once

namespace wl {

bool starts_double_byte_at(int n, const unsigned char *s) noexcept;
bool is_second_byte_at(int n, const unsigned char *s) noexcept;

}  // namespace wl
