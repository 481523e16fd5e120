// One JIS X 0208 code to Shift-JIS, the arithmetic under both text
// conversions and their kernels.
#pragma once

#include <cstdint>

namespace wl {

// A JIS X 0208 code (row byte high, cell byte low, each 0x21 to 0x7E) to
// the Shift-JIS code of the same character (lead byte high), or 0 when
// either byte is out of range.  Gives leads 0x81-0x9F and 0xE0-0xEF.
constexpr std::uint16_t jis_to_sjis(std::uint16_t code) noexcept
{
    const unsigned j1 = code >> 8;
    const unsigned j2 = code & 0xFFu;
    // Written without branches: in mixed text the row's parity and the
    // cell's half are as good as random, and mispredicted jumps would cost
    // more than the arithmetic.
    const bool valid = j1 - 0x21u < 0x5Eu && j2 - 0x21u < 0x5Eu;
    // Two JIS rows share one Shift-JIS lead byte: the odd row takes the low
    // half of the trail range (skipping 0x7F), the even row the high half.
    const unsigned odd = j1 & 1;
    const unsigned s2 = j2 + 0x7E - odd * (0x5F - (j2 >= 0x60));
    // The leads jump over 0xA0-0xDF, which Shift-JIS keeps for katakana.
    const unsigned s1 = ((j1 + 1) >> 1) + 0x70 + (j1 >= 0x5F ? 0x40 : 0);
    return static_cast<std::uint16_t>(valid ? (s1 << 8 | s2) : 0);
}

}  // namespace wl
