// 7-bit JIS to Shift-JIS, an escape, a byte or a pair at a time, after
// whatever a kernel has done.
#include "convert/jis_text_to_sjis.h"

#include <cstring>

#include "convert/jis_avx2.h"
#include "convert/jis_avx512.h"
#include "convert/jis_escapes.h"
#include "convert/jis_sse2.h"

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

jis_walk no_blocks(jis_walk at, const unsigned char *) noexcept { return at; }

constexpr jis_implementation implementations[] = {
    {"scalar", isa::scalar, no_blocks},
#if WORDLOOM_SSE2
    {"sse2", isa::sse2, jis_blocks_sse2},
#endif
#if WORDLOOM_AVX2
    {"avx2", isa::avx2, jis_blocks_avx2},
#endif
#if WORDLOOM_AVX512
    {"avx512", isa::avx512, jis_blocks_avx512},
#endif
};

static_assert(well_formed(implementations));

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

std::span<const jis_implementation> jis_implementations() noexcept { return runnable(implementations); }

const jis_implementation &jis_kernel() noexcept
{
    static const jis_implementation &kernel = chosen(implementations);
    return kernel;
}

unsigned char *jis_text_to_sjis(unsigned char *s) noexcept { return jis_text_to_sjis(s, jis_kernel()); }

}  // namespace wl
