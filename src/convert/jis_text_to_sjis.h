// Conversion of 7-bit JIS text to Shift-JIS.
#pragma once

#include <cstddef>
#include <span>

#include "convert/jis_to_sjis.h"
#include "core/kernels.h"

namespace wl {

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

// One way of converting 7-bit JIS: a kernel that takes the walk some
// way, many bytes at a time, and hands over to the step-by-step walk where
// it stops.  The scalar implementation's kernel stops at once.
struct jis_implementation {
    const char *name;
    isa level;
    // Goes on with the walk at; end is the terminator.  Returns where it
    // stopped, always short of the terminator.
    jis_walk (*blocks)(jis_walk at, const unsigned char *end) noexcept;
};

// Every implementation the processor runs, the scalar one first, and the
// one the exports use, chosen once.
std::span<const jis_implementation> jis_implementations() noexcept;
const jis_implementation &jis_kernel() noexcept;

// Converts 7-bit JIS in place: ESC $ @ and ESC $ B open a run of
// two-byte codes, ESC ( J and ESC ( B after at least one pair close it, and
// all four are removed; any other escape is ordinary bytes.  A pair that is
// no JIS X 0208 code becomes two zero bytes.  A run that reaches the
// terminator ends there, a byte left over from an unfinished pair dropped.
// Returns s.
unsigned char *jis_text_to_sjis(unsigned char *s, const jis_implementation &with) noexcept;
unsigned char *jis_text_to_sjis(unsigned char *s) noexcept;

}  // namespace wl
