// Boyer-Moore search with the bad-character rule, over prepared slots.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace wl {

// Pairs of adjacent bytes are hashed into this many buckets.
inline constexpr std::size_t bm_pair_buckets = 4096;

// The bucket of the pair of bytes before and at some position.
constexpr std::size_t bm_pair_hash(unsigned char before, unsigned char at) noexcept
{
    return (static_cast<std::size_t>(at) << 4) ^ before;
}

// A prepared pattern: for each byte value, how far the pattern may move
// when that byte stops a comparison, and the pattern's length.  The slot
// keeps no copy of the pattern; the search takes the bytes from its caller.
//
// From the same pattern, for the search's fast skip: for each bucket of byte
// pairs, how far the window may move when its last two bytes fall into that
// bucket; 0 for the bucket of the pattern's own last two bytes, whose
// windows are compared, and pair_retry is then the move after a failed
// comparison.  Moves are capped at 255, which is always safe.
struct bm_slot {
    std::array<std::size_t, 256> skip;
    std::size_t length;
    std::array<std::uint8_t, bm_pair_buckets> pair_skip;
    std::size_t pair_retry;
};

// The library's two slots, empty (length 0) until first prepared.
extern bm_slot bm_slot1;
extern bm_slot bm_slot2;

// Replaces the slot's tables and length with those of pattern.
void bm_prepare(bm_slot &slot, const unsigned char *pattern) noexcept;

// The leftmost occurrence in text of the slot's pattern, whose first
// slot.length bytes pattern must hold.  An empty slot gives text itself; a
// pattern that ends before slot.length bytes cannot occur and gives null.
const unsigned char *bm_search(const bm_slot &slot, const unsigned char *text,
                               const unsigned char *pattern) noexcept;

}  // namespace wl
