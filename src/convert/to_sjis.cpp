#include "convert/to_sjis.h"

#include <cstring>

namespace wl {

namespace {

constexpr unsigned char esc = 0x1B;

// Each test looks at a byte only once the bytes before it matched, so none
// reads past a terminator.
bool at_run_start(const unsigned char *p) noexcept
{
    return p[0] == esc && p[1] == '$' && (p[2] == '@' || p[2] == 'B');
}

bool at_run_end(const unsigned char *p) noexcept
{
    return p[0] == esc && p[1] == '(' && (p[2] == 'J' || p[2] == 'B');
}

void put_pair(unsigned char *p, std::uint16_t code) noexcept
{
    p[0] = static_cast<unsigned char>(code >> 8);
    p[1] = static_cast<unsigned char>(code);
}

}  // namespace

unsigned char *euc_to_sjis(unsigned char *s) noexcept
{
    // An invalid pair writes zeros, so the end must be known beforehand for
    // the walk to go on behind them.
    const std::size_t n = std::strlen(reinterpret_cast<const char *>(s));
    for (std::size_t i = 0; i < n;) {
        if (!euc_is_lead(s[i])) {
            ++i;
        } else if (i + 1 == n) {
            s[i] = 0;
            break;
        } else {
            // Subtracting 0x8080 as one 16-bit value lets a second byte
            // below 0x80 borrow from the first, which still lands outside
            // the JIS range as the conversion requires.
            const unsigned pair = (s[i] << 8 | s[i + 1]) - 0x8080u;
            put_pair(s + i, jis_to_sjis(static_cast<std::uint16_t>(pair)));
            i += 2;
        }
    }
    return s;
}

unsigned char *jis_text_to_sjis(unsigned char *s) noexcept
{
    const unsigned char *r = s;
    unsigned char *w = s;
    while (*r != 0) {
        if (!at_run_start(r)) {
            *w++ = *r++;
            continue;
        }
        r += 3;
        // The closing sequence is looked for only after a pair, so a run
        // always takes at least one pair.  The write position trails the
        // read position by the escapes removed so far, never ahead of it.
        for (;;) {
            if (r[0] == 0 || r[1] == 0) {
                *w = 0;
                return s;
            }
            put_pair(w, jis_to_sjis(static_cast<std::uint16_t>(r[0] << 8 | r[1])));
            r += 2;
            w += 2;
            if (at_run_end(r)) {
                r += 3;
                break;
            }
        }
    }
    *w = 0;
    return s;
}

}  // namespace wl
