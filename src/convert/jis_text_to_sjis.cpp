// 7-bit JIS to Shift-JIS, an escape, a byte or a pair at a time, after
// whatever a kernel has done.
#include <cstring>

#include "convert/jis_escapes.h"
#include "convert/to_sjis.h"

namespace wl {

namespace {

// Whether the walk has reached the terminator: outside a run at it, or
// inside one with no closing sequence and less than a pair before it (a
// byte left of an unfinished pair is dropped).
bool at_terminator(const jis_walk &at) noexcept
{
    if (!at.in_run)
        return at.r[0] == 0;
    if (at.paired && at_run_end(at.r))
        return false;
    return at.r[0] == 0 || at.r[1] == 0;
}

}  // namespace

unsigned char *jis_text_to_sjis(unsigned char *s, const jis_implementation &with) noexcept
{
    const unsigned char *const end = s + std::strlen(reinterpret_cast<const char *>(s));
    jis_walk at = with.blocks({s, s, false, false}, end);
    while (!at_terminator(at))
        jis_step(at);
    *at.w = 0;
    return s;
}

unsigned char *jis_text_to_sjis(unsigned char *s) noexcept { return jis_text_to_sjis(s, jis_kernel()); }

}  // namespace wl
