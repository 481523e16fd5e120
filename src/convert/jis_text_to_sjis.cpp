// 7-bit JIS to Shift-JIS, an escape, a byte or a pair at a time, after
// whatever a kernel has done.
#include <cstring>

#include "convert/jis_escapes.h"
#include "convert/to_sjis.h"

namespace wl {

unsigned char *jis_text_to_sjis(unsigned char *s, const to_sjis_implementation &with) noexcept
{
    const unsigned char *const end = s + std::strlen(reinterpret_cast<const char *>(s));
    auto [r, w, in_run, paired] = with.jis_blocks({s, s, false, false}, end);
    for (;;) {
        if (!in_run) {
            if (*r == 0)
                break;
            if (at_run_start(r)) {
                r += 3;
                in_run = true;
                paired = false;
            } else {
                *w++ = *r++;
            }
        } else if (paired && at_run_end(r)) {
            r += 3;
            in_run = false;
        } else {
            // A run that reaches the terminator ends there, a byte left of
            // an unfinished pair dropped.
            if (r[0] == 0 || r[1] == 0)
                break;
            put_pair(w, jis_to_sjis(static_cast<std::uint16_t>(r[0] << 8 | r[1])));
            r += 2;
            w += 2;
            paired = true;
        }
    }
    *w = 0;
    return s;
}

unsigned char *jis_text_to_sjis(unsigned char *s) noexcept
{
    return jis_text_to_sjis(s, to_sjis_implementations().back());
}

}  // namespace wl
