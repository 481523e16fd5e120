// The conversions to Shift-JIS one step at a time, over a
// copy of the caller's whole string (its bytes and the terminator), so that
// bytes left behind the new terminator are compared too.
#pragma once

#include <string>

namespace reference {

// JIS X 0208 row and cell to Shift-JIS lead * 256 + trail, or 0.
inline unsigned jis_to_sjis(unsigned row, unsigned cell)
{
    if (row < 0x21 || row > 0x7E || cell < 0x21 || cell > 0x7E)
        return 0;
    unsigned trail;
    if (row % 2 == 1)
        trail = cell < 0x60 ? cell + 0x1F : cell + 0x20;
    else
        trail = cell + 0x7E;
    const unsigned lead = (row - 1) / 2 + (row < 0x5F ? 0x71 : 0xB1);
    return lead * 256 + trail;
}

inline void put_code(std::string &s, std::size_t at, unsigned code)
{
    s[at] = static_cast<char>(code >> 8);
    s[at + 1] = static_cast<char>(code & 0xFF);
}

// s: the string's bytes and its terminator.
inline std::string euc_to_sjis(std::string s)
{
    const std::size_t n = s.size() - 1;
    auto lead = [](unsigned char b) { return b >= 0x8E && b <= 0xFE && b != 0x8F && b != 0xA0; };
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (!lead(b)) {
            ++i;
        } else if (i + 1 == n) {
            s[i] = '\0';
            break;
        } else {
            const unsigned value = (b * 256u + static_cast<unsigned char>(s[i + 1]) - 0x8080u) & 0xFFFFu;
            put_code(s, i, jis_to_sjis(value >> 8, value & 0xFF));
            i += 2;
        }
    }
    return s;
}

// s: the string's bytes and its terminator.  A run that reaches the
// terminator ends the conversion there, a byte of an unfinished pair left
// out.
inline std::string jis_to_sjis_text(std::string s)
{
    auto at = [&](std::size_t i, const char *sequence) {
        for (std::size_t k = 0; k < 3; ++k)
            if (s[i + k] != sequence[k])
                return false;
        return true;
    };
    auto run_start = [&](std::size_t i) { return at(i, "\x1b$@") || at(i, "\x1b$B"); };
    auto run_end = [&](std::size_t i) { return at(i, "\x1b(J") || at(i, "\x1b(B"); };
    std::size_t r = 0, w = 0;
    while (s[r] != '\0') {
        if (!run_start(r)) {
            s[w++] = s[r++];
            continue;
        }
        r += 3;
        for (;;) {
            if (s[r] == '\0' || s[r + 1] == '\0') {
                s[w] = '\0';
                return s;
            }
            put_code(s, w, jis_to_sjis(static_cast<unsigned char>(s[r]), static_cast<unsigned char>(s[r + 1])));
            r += 2;
            w += 2;
            if (run_end(r)) {
                r += 3;
                break;
            }
        }
    }
    s[w] = '\0';
    return s;
}

}  // namespace reference
