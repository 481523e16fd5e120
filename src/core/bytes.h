// The unsigned view of a caller's string, taken once where an export
// begins: bytes from 0x80 up are the lead and trail bytes of double-byte
// text, and as signed chars they would compare and index wrongly.
#pragma once

namespace wl {

inline const unsigned char *bytes(const char *s) noexcept { return reinterpret_cast<const unsigned char *>(s); }
inline unsigned char *bytes(char *s) noexcept { return reinterpret_cast<unsigned char *>(s); }

inline const char *chars(const unsigned char *s) noexcept { return reinterpret_cast<const char *>(s); }
inline char *chars(unsigned char *s) noexcept { return reinterpret_cast<char *>(s); }

}  // namespace wl
