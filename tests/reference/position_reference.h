// The position tests as a literal walk from the start of the string, one
// character at a time: the yardstick for the library's shortcut.  It writes
// out its own byte ranges and uses nothing of the library.
#pragma once

namespace reference {

// The walk's lead and trail tests: Shift-JIS (code page 932) ranges, or no
// lead and trail bytes at all where the build's tests find none (the Korean
// build while the DBCS flag is clear).
struct position_bytes {
    bool double_byte;
    bool lead(unsigned char b) const { return double_byte && ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)); }
    bool trail(unsigned char b) const { return double_byte && ((b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC)); }
};

inline bool starts_double_byte_at(int n, const unsigned char *s, position_bytes is)
{
    if (n < 0)
        return false;
    int p = 0;
    while (p < n && s[p] != 0)
        p += (is.lead(s[p]) && s[p + 1] != 0) ? 2 : 1;
    return p == n && is.lead(s[p]);
}

inline bool is_second_byte_at(int n, const unsigned char *s, position_bytes is)
{
    if (n < 0)
        return false;
    int p = 0;
    while (p < n && s[p] != 0) {
        if (is.lead(s[p])) {
            ++p;
            if (s[p] == 0)
                return false;
            if (p == n)
                return is.trail(s[p]);
        }
        ++p;
    }
    return false;
}

}  // namespace reference
