// Position tests of the build: does the byte at an offset begin a
// double-byte character, or is it the second byte of one?
#pragma once

namespace wl {

// For any offset: those outside the string (negative, or beyond the
// terminator) are never read and answer no.
bool starts_double_byte_at(int n, const unsigned char *s) noexcept;
bool is_second_byte_at(int n, const unsigned char *s) noexcept;

// The same answers for an offset known to lie inside the string, from 0 to
// its length (the terminator's offset included).
bool starts_double_byte_within(int n, const unsigned char *s) noexcept;
bool is_second_byte_within(int n, const unsigned char *s) noexcept;

// Whether n lies from 0 to the length of s, read without passing its end.
bool offset_within(int n, const unsigned char *s) noexcept;

}  // namespace wl
