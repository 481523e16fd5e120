// EUC-JP to Shift-JIS a block at a time, at any block width: which bytes
// begin a pair is worked out for the whole block at once from the lead
// bytes in it, every byte is converted both as a first and as a second
// byte, and each keeps the version its place calls for.  No branch depends
// on the text, so a mix of pairs and single bytes costs no more than
// either.
//
// V names the block's operations on bytes, at its width (euc_sse2.cpp,
// euc_avx2.cpp), and how the last trail of a block is carried into the
// next: in whatever form its width moves fastest.  A V with a faster way
// through blocks of whole pairs or of mixed bytes brings it as
// V::whole_pairs or V::mixed_blocks, which then stands in for the one
// below.  A file that includes this one for a wider instruction set does
// so inside a region compiled for that set, so the arithmetic here is
// compiled for it too.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wl::euc {

// Which lead bytes begin a pair, given whether byte 0 is already taken as
// the second byte of a pair begun before the block.  In a run of lead
// bytes, pairs begin at the run's first byte and every second one after
// it; adding each run's first bit at an even place clears exactly the runs
// that begin there.  Sums are taken in 64 bits so the carry out of a run
// that ends at the block's end is not lost into the low bits.
template <class V>
std::uint64_t pair_starts(std::uint64_t leads, std::uint64_t taken) noexcept
{
    constexpr std::uint64_t even = 0x5555555555555555u & V::all_bits;
    constexpr std::uint64_t odd = 0xAAAAAAAAAAAAAAAAu & V::all_bits;
    const std::uint64_t l = leads & ~taken;
    const std::uint64_t run_starts = l & ~(l << 1);
    const std::uint64_t from_even = l & ~(l + (run_starts & even));
    return (from_even & even) | (l & ~from_even & odd);
}

// Bit k set where byte k is an EUC lead byte: 0x8E, 0x90-0x9F, 0xA1-0xFE.
template <class V>
std::uint64_t lead_bits(typename V::bytes b) noexcept
{
    const auto not_lead = V::or_(V::or_(V::equal(b, 0x8F), V::equal(b, 0xA0)), V::equal(b, 0xFF));
    return V::bits_of(V::and_not(not_lead, V::at_least(b, 0x8E)));
}

// Each byte of here converted as the first byte of a pair with the byte
// after it, by jis_to_sjis's arithmetic on EUC bytes (JIS + 0x80): its
// lead and its trail, in the byte's own place.  Neither is checked: that
// is for the caller.
template <class V>
struct pair_bytes {
    typename V::bytes lead;
    typename V::bytes trail;
};

template <class V>
pair_bytes<V> as_first_bytes(typename V::bytes here, typename V::bytes after) noexcept
{
    using bytes = typename V::bytes;
    const bytes halved = V::and_(V::halve(V::sub(here, V::splat(0x7F))), V::splat(0x7F));
    const bytes lead = V::add(V::add(halved, V::splat(0x70)), V::and_(V::at_least(here, 0xDF), V::splat(0x40)));
    const bytes odd_row = V::sub(V::splat(0), V::and_(here, V::splat(1)));
    const bytes low_half = V::sub(V::splat(0x5F), V::and_(V::at_least(after, 0xE0), V::splat(1)));
    const bytes trail = V::sub(V::sub(after, V::splat(2)), V::and_(low_half, odd_row));
    return {lead, trail};
}

// Whether every byte of b lies in 0xA1-0xFE, the range of both bytes of a
// valid pair.
template <class V>
bool all_pair_bytes(typename V::bytes b) noexcept
{
    return V::bits_of(V::and_(V::at_least(b, 0xA1), V::at_most(b, 0xFE))) == V::all_bits;
}

// Blocks of nothing but valid pairs from i, the first beginning at i,
// converted with no lead bytes to pair up: the common case of text in
// two-byte characters.  Returns where they end.
template <class V>
std::size_t whole_pairs(unsigned char *s, std::size_t i, std::size_t n) noexcept
{
    for (; i + V::width <= n; i += V::width) {
        const typename V::bytes here = V::load(s + i);
        if (!all_pair_bytes<V>(here))
            break;
        const pair_bytes<V> pair = as_first_bytes<V>(here, V::load(s + i + 1));
        V::store(s + i, V::pairs_of(pair.lead, pair.trail));
    }
    return i;
}

// Where the block walk stands: the next block, whether its first byte is
// the second byte of a pair begun before it, and that pair's trail.
template <class V>
struct block_walk {
    std::size_t i;
    std::uint64_t taken;
    typename V::carry trail_before;
};

// Converts whole blocks while a block and the byte after it lie before
// limit, no further than the terminator.
template <class V>
void mixed_blocks(unsigned char *s, std::size_t limit, block_walk<V> &at) noexcept
{
    using bytes = typename V::bytes;
    auto [i, taken, trail_before] = at;
    // A block reads one byte past itself, the terminator at most.
    for (; i + V::width <= limit; i += V::width) {
        const bytes here = V::load(s + i);
        const bytes after = V::load(s + i + 1);
        const std::uint64_t starts = pair_starts<V>(lead_bits<V>(here), taken);

        // Each byte as the first of a pair with the byte after it, by
        // jis_to_sjis's arithmetic on EUC bytes (JIS + 0x80); zero where
        // either byte lies outside 0xA1-0xFE.
        const bytes valid = V::and_(V::and_(V::at_least(here, 0xA1), V::at_most(here, 0xFE)),
                                    V::and_(V::at_least(after, 0xA1), V::at_most(after, 0xFE)));
        const auto [lead, trail] = as_first_bytes<V>(here, after);

        // The trails belong one place on, where the second bytes stand; the
        // last one of the block before comes in at place 0.
        const bytes valid_trail = V::and_(trail, valid);
        const bytes trail_here = V::one_place_on(valid_trail, trail_before);
        trail_before = V::last(valid_trail);
        const bytes first = V::lanes_of(starts);
        const bytes second = V::lanes_of((starts << 1 | taken) & V::all_bits);
        const bytes out = V::or_(V::or_(V::and_(first, V::and_(lead, valid)), V::and_(second, trail_here)),
                                 V::and_not(V::or_(first, second), here));
        V::store(s + i, out);
        taken = starts >> (V::width - 1);
    }
    at = {i, taken, trail_before};
}

// Converts whole blocks while a block and the byte after it lie before the
// terminator, n bytes on; returns how many bytes are done, the last of
// them no pair's first byte.
//
// The text goes by in stretches of a few hundred bytes, each of which
// begins with as many blocks of nothing but pairs as there are, converted
// whole (the common case of text in two-byte characters), and goes on
// with blocks of any bytes.  Looking for pairs only where a stretch
// begins keeps that test out of the loop over mixed blocks, which the
// compiler then keeps as lean as before.
template <class V>
std::size_t blocks(unsigned char *s, std::size_t n) noexcept
{
    constexpr std::size_t stretch = 16 * V::width;
    block_walk<V> at{0, 0, V::no_carry()};
    while (at.i + V::width <= n) {
        // The pair left open is finished, so that pairs begin at the
        // stretch's first byte.
        if (at.taken != 0) {
            s[at.i++] = V::carried_byte(at.trail_before);
            at.taken = 0;
        }
        if constexpr (requires { V::whole_pairs(s, at.i, n); })
            at.i = V::whole_pairs(s, at.i, n);
        else
            at.i = whole_pairs<V>(s, at.i, n);
        const std::size_t limit = n - at.i > stretch ? at.i + stretch : n;
        if constexpr (requires { V::mixed_blocks(s, limit, at); })
            V::mixed_blocks(s, limit, at);
        else
            mixed_blocks<V>(s, limit, at);
    }
    // A pair begun at the last byte of a block is finished here, so the
    // scalar walk starts on a character.
    if (at.taken != 0) {
        s[at.i] = V::carried_byte(at.trail_before);
        ++at.i;
    }
    return at.i;
}

}  // namespace wl::euc
