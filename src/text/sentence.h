// Plain substring search and the sentence-mark search behind getSF, shared
// with gettoken and Rekkc.
#pragma once

namespace wl {

// First occurrence of the bytes of t in s: s itself for an empty t, null
// when there is none.  Byte-wise, so a match may begin on a second byte.
const unsigned char *find_substring(const unsigned char *s, const unsigned char *t) noexcept;

// The earliest sentence mark at or after s that mode allows (0, 1 or any
// other value), or the terminator of s.  s lies in a buffer that begins at
// base: the bytes just before a comma or a period are read back to base
// and never before it.
const unsigned char *sentence_end(int mode, const unsigned char *base, const unsigned char *s) noexcept;

inline unsigned char *find_substring(unsigned char *s, const unsigned char *t) noexcept
{
    return const_cast<unsigned char *>(find_substring(static_cast<const unsigned char *>(s), t));
}

inline unsigned char *sentence_end(int mode, unsigned char *base, unsigned char *s) noexcept
{
    return const_cast<unsigned char *>(
        sentence_end(mode, static_cast<const unsigned char *>(base), static_cast<const unsigned char *>(s)));
}

}  // namespace wl
