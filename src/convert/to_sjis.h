// Conversion of JIS X 0208 codes, EUC-JP text and 7-bit JIS text to
// Shift-JIS.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/kernels.h"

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

// 0x8E, 0x90-0x9F and 0xA1-0xFE begin a two-byte EUC-JP pair for
// euc_to_sjis; every other byte, 0x8F included, stands on its own.
constexpr bool euc_is_lead(unsigned char b) noexcept { return b >= 0x8E && b != 0x8F && b != 0xA0 && b != 0xFF; }

// Where the 7-bit JIS conversion stands: read and write positions, and
// whether it is inside a run of pairs.  The write position trails the read
// position by the escapes removed so far, never ahead of it.
struct jis_walk {
    const unsigned char *r;
    unsigned char *w;
    bool in_run;
    // The closing sequence is looked for only after a pair, so a run
    // always takes at least one pair.
    bool paired;
};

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

// The same for 7-bit JIS.
struct jis_implementation {
    const char *name;
    isa level;
    // Goes on with the walk at; end is the terminator.  Returns where it
    // stopped, always short of the terminator.
    jis_walk (*blocks)(jis_walk at, const unsigned char *end) noexcept;
};

// Every implementation the processor runs, the scalar one first, and the
// one the exports use, chosen once.
std::span<const euc_implementation> euc_implementations() noexcept;
const euc_implementation &euc_kernel() noexcept;
std::span<const jis_implementation> jis_implementations() noexcept;
const jis_implementation &jis_kernel() noexcept;

// Converts EUC-JP in place.  Each pair becomes its Shift-JIS pair, or two
// zero bytes when it is no JIS X 0208 code; the walk goes on over the
// bytes behind such a pair up to the original terminator.  A lead byte
// before the terminator becomes the terminator.  Returns s.
unsigned char *euc_to_sjis(unsigned char *s, const euc_implementation &with) noexcept;
unsigned char *euc_to_sjis(unsigned char *s) noexcept;

// Converts 7-bit JIS in place: ESC $ @ and ESC $ B open a run of
// two-byte codes, ESC ( J and ESC ( B after at least one pair close it, and
// all four are removed; any other escape is ordinary bytes.  A pair that is
// no JIS X 0208 code becomes two zero bytes.  A run that reaches the
// terminator ends there, a byte left over from an unfinished pair dropped.
// Returns s.
unsigned char *jis_text_to_sjis(unsigned char *s, const jis_implementation &with) noexcept;
unsigned char *jis_text_to_sjis(unsigned char *s) noexcept;

}  // namespace wl
