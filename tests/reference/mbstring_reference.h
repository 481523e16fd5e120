// Plain, obviously correct versions of the string operations that have a
// faster or subtler path in the library: the yardsticks of the cross-checks.
// They use nothing of the library, not even its tables.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace reference {

inline int fold(unsigned char b) { return (b >= 'A' && b <= 'Z') ? b + ('a' - 'A') : b; }

// Byte by byte; stops at the first difference, at the common terminator or
// when the count runs out.  fold maps A-Z to a-z on both sides.
inline int compare(const char *s1, const char *s2, std::size_t count, bool folded)
{
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char a = static_cast<unsigned char>(s1[i]);
        const unsigned char b = static_cast<unsigned char>(s2[i]);
        const int x = folded ? fold(a) : a;
        const int y = folded ? fold(b) : b;
        if (x != y)
            return x - y;
        if (a == 0)
            return 0;
    }
    return 0;
}

inline int strcmp_sign(const char *s1, const char *s2)
{
    const int d = compare(s1, s2, static_cast<std::size_t>(-1), false);
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

// Shift-JIS lead bytes.
inline bool is_lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

struct character {
    std::size_t offset;
    unsigned code;
};

// The characters of s up to its end; a lead byte pairs with any non-NUL
// byte after it, and a lead byte before the terminator ends the string.
inline std::vector<character> characters(const char *s)
{
    std::vector<character> out;
    for (std::size_t i = 0; s[i] != 0;) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (!is_lead(b)) {
            out.push_back({i, b});
            i += 1;
        } else if (s[i + 1] == 0) {
            break;
        } else {
            out.push_back({i, b * 256u + static_cast<unsigned char>(s[i + 1])});
            i += 2;
        }
    }
    return out;
}

// Offset of the first character of s at which the characters of pattern
// follow one another, or -1; 0 for an empty pattern.
inline long find(const char *s, const char *pattern)
{
    const std::vector<character> text = characters(s);
    const std::vector<character> want = characters(pattern);
    if (want.empty())
        return 0;
    for (std::size_t start = 0; start + want.size() <= text.size(); ++start) {
        std::size_t k = 0;
        while (k < want.size() && text[start + k].code == want[k].code)
            ++k;
        if (k == want.size())
            return static_cast<long>(text[start].offset);
    }
    return -1;
}

}  // namespace reference
