#include "wordloom.h"

#include "core/charstep.h"

// mbstrstr (ordinal 22)
// Finds the first occurrence of pattern in s, comparing whole Shift-JIS
// characters in both builds, so a match never starts inside a double-byte
// character and a single byte never matches half of one.  Changes nothing.
// Returns a pointer into s at the match, s itself for an empty pattern, or
// null.  A lone lead byte before either terminator reads as the end: at the
// end of pattern it is ignored, at the end of s it is never matched.
char *mbstrstr(const char *s, const char *pattern) noexcept
{
    using wl::sjis_read_char;
    const unsigned char *const needle = wl::bytes(pattern);
    const wl::char_read first = sjis_read_char(needle);
    if (first.code == 0)
        return const_cast<char *>(s);

    for (const unsigned char *start = wl::bytes(s);;) {
        const wl::char_read c = sjis_read_char(start);
        if (c.code == 0)
            return nullptr;
        if (c.code == first.code) {
            const unsigned char *p = start + c.length;
            const unsigned char *q = needle + first.length;
            for (;;) {
                // The pattern's end is tested first, so a match may end
                // together with s.
                const wl::char_read want = sjis_read_char(q);
                if (want.code == 0)
                    return reinterpret_cast<char *>(const_cast<unsigned char *>(start));
                const wl::char_read got = sjis_read_char(p);
                if (got.code == 0)
                    return nullptr;
                if (got.code != want.code)
                    break;
                p += got.length;
                q += want.length;
            }
        }
        start += c.length;
    }
}
