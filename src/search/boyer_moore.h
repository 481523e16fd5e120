// The two prepared search slots, one behind bminitialize and bmstrstr, the
// other behind bminitialize2 and bmstrstr2.  Preparing a slot builds the
// Boyer-Moore bad-character table (for each byte value, how far the pattern
// may move when that byte stops a comparison), which is the slot's prepared
// state.  The search does not walk the table: every bad-character shift
// stops short of the leftmost occurrence, so the answer is the leftmost
// occurrence of the pattern's bytes, and the library's byte search finds
// that with a block filter on two probe bytes chosen when the slot is
// prepared, in time linear in the text whatever the text, where a skip
// loop is quadratic on text made to defeat it.
#pragma once

#include <array>
#include <cstddef>

#include "core/find_bytes.h"

namespace wl {

// A prepared pattern: for each byte value, how far the pattern may move
// when that byte stops a comparison, and the pattern's length.  The slot
// keeps no copy of the pattern; the search takes the bytes from its caller.
// From the same pattern, the offsets of the two bytes the search's filter
// compares first.
struct bm_slot {
    std::array<std::size_t, 256> skip;
    std::size_t length;
    probe_pair probes;
};

// The library's two slots, empty (length 0) until first prepared.
extern bm_slot bm_slot1;
extern bm_slot bm_slot2;

// Replaces the slot's tables and length with those of pattern.
void bm_prepare(bm_slot &slot, const unsigned char *pattern) noexcept;

// The leftmost occurrence in text of the slot's pattern, whose first
// slot.length bytes pattern must hold.  An empty slot gives text itself; a
// pattern that ends before slot.length bytes cannot occur and gives null.
const unsigned char *bm_search(const bm_slot &slot, const unsigned char *text, const unsigned char *pattern) noexcept;

}  // namespace wl
