// 7-bit JIS to Shift-JIS between escapes, two registers a step, at any
// register width: copied outside a run, converted as pairs inside one.
//
// V names the step's operations on bytes and on sixteen-bit lanes at its
// width (jis_sse2.cpp, jis_avx2.cpp).  A file that includes this one for a
// wider instruction set does so inside a region compiled for that set, so
// the code here is compiled for it too.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "convert/jis_escapes.h"

namespace wl::jis {

// The pairs of a register, first byte of each in the even place, as
// jis_to_sjis converts them: sixteen-bit lanes hold one pair each, row in
// the low byte.
template <class V>
typename V::bytes pairs_to_sjis(typename V::bytes pairs) noexcept
{
    using bytes = typename V::bytes;
    const bytes in_range = V::at_most(V::sub8(pairs, V::splat8(0x21)), 0x5D);
    const bytes valid = V::equal16(in_range, V::splat16(-1));
    const bytes row = V::and_(pairs, V::splat16(0xFF));
    const bytes cell = V::template shift_right16<8>(pairs);
    const bytes odd_row = V::equal16(V::and_(row, V::splat16(1)), V::splat16(1));
    const bytes low_half = V::add16(V::splat16(0x5F), V::greater16(cell, V::splat16(0x5F)));
    const bytes trail = V::sub16(V::add16(cell, V::splat16(0x7E)), V::and_(low_half, odd_row));
    const bytes lead = V::add16(V::add16(V::template shift_right16<1>(V::add16(row, V::splat16(1))), V::splat16(0x70)),
                                V::and_(V::greater16(row, V::splat16(0x5E)), V::splat16(0x40)));
    return V::and_(V::or_(lead, V::template shift_left16<8>(trail)), valid);
}

// Writes the first count bytes of v at p, none for a count below 1, and
// leaves the rest of the register's width as they are: they are read back
// and written unchanged, so this may run over bytes of the text not yet
// read, provided all of them lie inside the string.
template <class V>
void store_first(unsigned char *p, typename V::bytes v, int count) noexcept
{
    constexpr int width = static_cast<int>(V::width);
    // width bytes from here on are count all-ones bytes and then zeros.
    alignas(V::width) static constexpr std::array<unsigned char, 2 *V::width> edge = [] {
        std::array<unsigned char, 2 * V::width> bytes{};
        for (std::size_t k = 0; k < V::width; ++k)
            bytes[k] = 0xFF;
        return bytes;
    }();
    const int kept = count < 0 ? 0 : count > width ? width : count;
    const typename V::bytes keep = V::load(edge.data() + width - kept);
    V::store(p, V::or_(V::and_(keep, v), V::and_not(keep, V::load(p))));
}

// Where the escapes are in 7-bit JIS text, found for 64 bytes at a time
// ahead of the read position, so that no step waits on a load to know how
// far it goes.  The chunks stay clear of the terminator.
template <class V>
class escape_finder {
public:
    static constexpr std::size_t chunk = 64;

    escape_finder(const unsigned char *text, const unsigned char *end) noexcept : base_(text), end_(end)
    {
        if (ready()) {
            here_ = bits(base_);
            next_ = bits(base_ + chunk);
        }
    }

    // Whether the text is long enough for a first step.
    bool ready() const noexcept { return usable(2); }

    // Starts again at r, after steps taken without the finder; false when
    // the text is too short from there.
    bool restart(const unsigned char *r) noexcept
    {
        base_ = r;
        if (!ready())
            return false;
        here_ = bits(base_);
        next_ = bits(base_ + chunk);
        return true;
    }

    // Bit k set where r + k is an escape, for the step's bytes at r, which
    // must not lie before the last position asked about; false once the
    // text ends too soon after r.
    bool escapes_at(const unsigned char *r, std::uint64_t &escapes) noexcept
    {
        std::size_t k = static_cast<std::size_t>(r - base_);
        // A step and the escape after it can take the position more than
        // a chunk on.
        while (k >= chunk) {
            if (!usable(3))
                return false;
            base_ += chunk;
            k -= chunk;
            here_ = next_;
            next_ = bits(base_ + chunk);
        }
        // Shifting next by 64 - k in two goes keeps k = 0 free of a branch.
        escapes = (here_ >> k | (next_ << 1) << (chunk - 1 - k)) & V::step_bits;
        return true;
    }

private:
    bool usable(std::size_t chunks) const noexcept
    {
        return end_ - base_ >= static_cast<std::ptrdiff_t>(chunks * chunk);
    }

    static std::uint64_t bits(const unsigned char *p) noexcept
    {
        std::uint64_t found = 0;
        for (std::size_t k = 0; k < chunk; k += V::width)
            found |= V::escape_bits(V::load(p + k)) << k;
        return found;
    }

    const unsigned char *base_;
    const unsigned char *end_;
    std::uint64_t here_ = 0;
    std::uint64_t next_ = 0;
};

// All-ones bytes where b lies outside the JIS range: a signed comparison
// after moving the range to the bottom of the signed bytes.
template <class V>
typename V::bytes out_of_jis_range(typename V::bytes b) noexcept
{
    return V::greater8(V::add8(b, V::splat8(0x80 - 0x21)), V::splat8(0x80 - 0x21 + 0x7E - 0x100));
}

// Whether every byte of a step lies in the JIS range, which leaves no room
// for an escape or the terminator.
template <class V>
bool all_in_jis_range(typename V::bytes low, typename V::bytes high) noexcept
{
    return !V::any(V::or_(out_of_jis_range<V>(low), out_of_jis_range<V>(high)));
}

// Whole steps of pairs from r, converted and written at w with no escape
// to look for, while the finder's chunks would still fit after them.
// Returns where they end.
template <class V>
const unsigned char *whole_pairs(const unsigned char *r, unsigned char *&w, const unsigned char *end) noexcept
{
    while (end - r >= static_cast<std::ptrdiff_t>(2 * escape_finder<V>::chunk + V::step)) {
        const typename V::bytes low = V::load(r);
        const typename V::bytes high = V::load(r + V::width);
        if (!all_in_jis_range<V>(low, high))
            break;
        V::store(w, pairs_to_sjis<V>(low));
        V::store(w + V::width, pairs_to_sjis<V>(high));
        r += V::step;
        w += V::step;
    }
    return r;
}

// How many bytes of a step come before the first stop, all of them when
// there is none.
template <class V>
unsigned up_to_first(std::uint64_t stops) noexcept
{
    constexpr std::uint64_t past_step = V::step < 64 ? std::uint64_t{1} << (V::step % 64) : 0;
    return static_cast<unsigned>(std::countr_zero(stops | past_step));
}

// The count bytes of a step, from low and then high, written at w.
template <class V>
void write_step(unsigned char *w, typename V::bytes low, typename V::bytes high, unsigned count, bool loose) noexcept
{
    // A whole step has nothing after it to keep.
    if (loose || count == V::step) {
        V::store(w, low);
        V::store(w + V::width, high);
    } else {
        store_first<V>(w, low, static_cast<int>(count));
        store_first<V>(w + V::width, high, static_cast<int>(count) - static_cast<int>(V::width));
    }
}

// Up to the next escape, a step of two registers at a time: copied outside
// a run, and converted as pairs inside one, where only an escape in a
// pair's first place counts.  The two states have a loop each, so that the
// branches of one do not disturb the prediction of the other's.  Stops
// where the finder does, short of the terminator.
template <class V>
jis_walk blocks(jis_walk at, const unsigned char *end) noexcept
{
    constexpr std::ptrdiff_t step = V::step;
    escape_finder<V> finder(at.r, end);
    if (!finder.ready())
        return at;
    auto [r, w, in_run, paired] = at;
    // A step may write all its bytes, its count and garbage after them,
    // once the escapes removed have put the write position a step behind
    // the read position, so that the garbage lands on bytes already read;
    // and while eight steps of text remain, whose result is long enough to
    // overwrite it: a run takes three bytes to open and three to close
    // around at least one pair, so the rest of the result is at least a
    // quarter of the rest of the text, less the four bytes of a run opened
    // at its very end.  Elsewhere a step writes its count exactly: the
    // bytes after are read back and written unchanged, which costs a wait
    // on the stores just made.
    const auto loose = [end](const unsigned char *r, const unsigned char *w) {
        return r - w >= step && end - r >= 8 * step;
    };
    std::uint64_t escapes = 0;
    for (;;) {
        while (!in_run) {
            if (!finder.escapes_at(r, escapes))
                return {r, w, in_run, paired};
            const unsigned count = up_to_first<V>(escapes);
            write_step<V>(w, V::load(r), V::load(r + V::width), count, loose(r, w));
            r += count;
            w += count;
            if (count == step)
                continue;
            if (at_run_start(r)) {
                r += 3;
                in_run = true;
                paired = false;
            } else {
                *w++ = *r++;
            }
        }
        while (in_run) {
            if (!finder.escapes_at(r, escapes))
                return {r, w, in_run, paired};
            const unsigned count = up_to_first<V>(escapes & 0x5555555555555555u);
            write_step<V>(w, pairs_to_sjis<V>(V::load(r)), pairs_to_sjis<V>(V::load(r + V::width)), count, loose(r, w));
            r += count;
            w += count;
            paired = paired || count != 0;
            // A step of nothing but pairs may begin a long run, whose
            // steps need no escapes found.
            if (count == step) {
                const unsigned char *const from = r;
                r = whole_pairs<V>(r, w, end);
                if (r != from && !finder.restart(r))
                    return {r, w, in_run, paired};
                continue;
            }
            if (paired && at_run_end(r)) {
                r += 3;
                in_run = false;
            } else {
                put_pair(w, jis_to_sjis(static_cast<std::uint16_t>(r[0] << 8 | r[1])));
                r += 2;
                w += 2;
                paired = true;
            }
        }
    }
}

}  // namespace wl::jis
