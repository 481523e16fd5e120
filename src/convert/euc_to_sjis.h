// Conversion of EUC-JP text to Shift-JIS.
#pragma once

#include <cstddef>
#include <span>

#include "convert/jis_to_sjis.h"
#include "core/kernels.h"

namespace wl {

// 0x8E, 0x90-0x9F and 0xA1-0xFE begin a two-byte EUC-JP pair for
// euc_to_sjis; every other byte, 0x8F included, stands on its own.
constexpr bool euc_is_lead(unsigned char b) noexcept { return b >= 0x8E && b != 0x8F && b != 0xA0 && b != 0xFF; }

// One way of converting EUC-JP: a kernel that takes the text some way,
// many bytes at a time, and hands over to the byte-by-byte walk where it
// stops.  The scalar implementation's kernel stops at once.
struct euc_implementation {
    const char *name;
    isa level;
    // Converts EUC-JP from the start of s (n bytes before the terminator)
    // and returns how many bytes it converted; that many bytes are done,
    // and the last of them does not begin a pair (n + 1 when it finished
    // a pair whose lead byte stood last, which makes the terminator).
    std::size_t (*blocks)(unsigned char *s, std::size_t n) noexcept;
};

// Every implementation the processor runs, the scalar one first, and the
// one the exports use, chosen once.
std::span<const euc_implementation> euc_implementations() noexcept;
const euc_implementation &euc_kernel() noexcept;

// Converts EUC-JP in place.  Each pair becomes its Shift-JIS pair, or two
// zero bytes when it is no JIS X 0208 code; the walk goes on over the
// bytes behind such a pair up to the original terminator.  A lead byte
// before the terminator becomes the terminator.  Returns s.
unsigned char *euc_to_sjis(unsigned char *s, const euc_implementation &with) noexcept;
unsigned char *euc_to_sjis(unsigned char *s) noexcept;

}  // namespace wl
