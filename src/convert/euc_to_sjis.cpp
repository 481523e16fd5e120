// EUC-JP to Shift-JIS, a byte or a pair at a time, after whatever a kernel
// has done.
#include "convert/euc_to_sjis.h"

#include <cstring>

#include "convert/euc_avx2.h"
#include "convert/euc_avx512.h"
#include "convert/euc_sse2.h"
#include "convert/jis_escapes.h"

namespace wl {

namespace {

// The EUC-JP pair b0 b1 in Shift-JIS.  Subtracting 0x8080 as one 16-bit
// value lets a second byte below 0x80 borrow from the first, which lands
// outside the JIS range, so such a pair is no code.
std::uint16_t euc_pair_to_sjis(unsigned b0, unsigned b1) noexcept
{
    return jis_to_sjis(static_cast<std::uint16_t>((b0 << 8 | b1) - 0x8080u));
}

std::size_t no_blocks(unsigned char *, std::size_t) noexcept { return 0; }

constexpr euc_implementation implementations[] = {
    {"scalar", isa::scalar, no_blocks},
#if WORDLOOM_SSE2
    {"sse2", isa::sse2, euc_blocks_sse2},
#endif
#if WORDLOOM_AVX2
    {"avx2", isa::avx2, euc_blocks_avx2},
#endif
#if WORDLOOM_AVX512
    {"avx512", isa::avx512, euc_blocks_avx512},
#endif
};

static_assert(well_formed(implementations));

}  // namespace

unsigned char *euc_to_sjis(unsigned char *s, const euc_implementation &with) noexcept
{
    // An invalid pair writes zeros, so the end must be known beforehand for
    // the walk to go on behind them.
    const std::size_t n = std::strlen(reinterpret_cast<const char *>(s));
    for (std::size_t i = with.blocks(s, n); i < n;) {
        if (!euc_is_lead(s[i])) {
            ++i;
        } else if (i + 1 == n) {
            s[i] = 0;
            break;
        } else {
            put_pair(s + i, euc_pair_to_sjis(s[i], s[i + 1]));
            i += 2;
        }
    }
    return s;
}

std::span<const euc_implementation> euc_implementations() noexcept { return runnable(implementations); }

const euc_implementation &euc_kernel() noexcept
{
    static const euc_implementation &kernel = chosen(implementations);
    return kernel;
}

unsigned char *euc_to_sjis(unsigned char *s) noexcept { return euc_to_sjis(s, euc_kernel()); }

}  // namespace wl
