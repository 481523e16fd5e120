// 7-bit JIS to Shift-JIS between escapes, 32 bytes a step: copied outside a
// run, converted as sixteen pairs inside one.
#include "convert/jis_sse2.h"

#if WORDLOOM_SSE2

#include <bit>

#include "convert/jis_escapes.h"
#include "convert/sse2_bytes.h"

namespace wl {

namespace {

using namespace sse2;

constexpr std::size_t block = 16;

// Eight JIS pairs, first byte of each in the even place, as jis_to_sjis
// converts them: sixteen-bit lanes hold one pair each, row in the low byte.
__m128i jis_pairs_to_sjis(__m128i pairs) noexcept
{
    const __m128i in_range = at_most(_mm_sub_epi8(pairs, splat(0x21)), 0x5D);
    const __m128i valid = _mm_cmpeq_epi16(in_range, _mm_set1_epi16(-1));
    const __m128i row = _mm_and_si128(pairs, _mm_set1_epi16(0xFF));
    const __m128i cell = _mm_srli_epi16(pairs, 8);
    const __m128i odd_row = _mm_cmpeq_epi16(_mm_and_si128(row, _mm_set1_epi16(1)), _mm_set1_epi16(1));
    const __m128i low_half = _mm_add_epi16(_mm_set1_epi16(0x5F), _mm_cmpgt_epi16(cell, _mm_set1_epi16(0x5F)));
    const __m128i trail = _mm_sub_epi16(_mm_add_epi16(cell, _mm_set1_epi16(0x7E)), _mm_and_si128(low_half, odd_row));
    const __m128i lead =
        _mm_add_epi16(_mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(row, _mm_set1_epi16(1)), 1), _mm_set1_epi16(0x70)),
                      _mm_and_si128(_mm_cmpgt_epi16(row, _mm_set1_epi16(0x5E)), _mm_set1_epi16(0x40)));
    return _mm_and_si128(_mm_or_si128(lead, _mm_slli_epi16(trail, 8)), valid);
}

// Writes the first count bytes of v at p, none for a count below 1, and
// leaves the rest of the 16 as they are: they are read back and written
// unchanged, so this may run over bytes of the text not yet read, provided
// all 16 lie inside the string.
void store_first(unsigned char *p, __m128i v, int count) noexcept
{
    // 16 bytes from here on are count all-ones bytes and then zeros.
    alignas(16) static constexpr unsigned char edge[2 * block] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                                  0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const int kept = count < 0 ? 0 : count > static_cast<int>(block) ? static_cast<int>(block) : count;
    const __m128i keep = load(edge + block - kept);
    const __m128i old = load(p);
    store(p, _mm_or_si128(_mm_and_si128(keep, v), _mm_andnot_si128(keep, old)));
}

// Where the escapes are in 7-bit JIS text, found for 64 bytes at a time
// ahead of the read position, so that no step waits on a load to know how
// far it goes.  The chunks stay clear of the terminator.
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

    const unsigned char *end() const noexcept { return end_; }

    // Bit k set where r + k is an escape, for the 32 bytes at r, which
    // must not lie before the last position asked about; false once the
    // text ends too soon after r.
    bool escapes_at(const unsigned char *r, std::uint32_t &escapes) noexcept
    {
        std::size_t k = static_cast<std::size_t>(r - base_);
        if (k >= chunk) {
            if (!usable(3))
                return false;
            base_ += chunk;
            k -= chunk;
            here_ = next_;
            next_ = bits(base_ + chunk);
        }
        // Shifting next by 64 - k in two goes keeps k = 0 free of a branch.
        escapes = static_cast<std::uint32_t>(here_ >> k | (next_ << 1) << (chunk - 1 - k));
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
        for (std::size_t k = 0; k < chunk; k += block) {
            const __m128i data = load(p + k);
            found |=
                static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(data, splat(esc)))))
                << k;
        }
        return found;
    }

    const unsigned char *base_;
    const unsigned char *end_;
    std::uint64_t here_ = 0;
    std::uint64_t next_ = 0;
};

constexpr std::size_t step = 2 * block;

unsigned up_to_first(std::uint32_t stops) noexcept
{
    return static_cast<unsigned>(std::countr_zero(stops | std::uint64_t{1} << step));
}

// The count bytes of a step, from low and then high, written at w.
void write_step(unsigned char *w, __m128i low, __m128i high, unsigned count, bool loose) noexcept
{
    if (loose) {
        store(w, low);
        store(w + block, high);
    } else {
        store_first(w, low, static_cast<int>(count));
        store_first(w + block, high, static_cast<int>(count) - static_cast<int>(block));
    }
}

}  // namespace

// Up to the next escape, 32 bytes at a time: copied outside a run, and
// converted as sixteen pairs inside one, where only an escape in a pair's
// first place counts.  The two states have a loop each, so that the
// branches of one do not disturb the prediction of the other's.  Stops
// where the finder does, short of the terminator.
jis_walk jis_blocks_sse2(jis_walk at, const unsigned char *end) noexcept
{
    escape_finder finder(at.r, end);
    if (!finder.ready())
        return at;
    auto [r, w, in_run, paired] = at;
    // A step may write all 32 bytes, its count and garbage after them, once
    // the escapes removed have put the write position 32 bytes behind the
    // read position, so that the garbage lands on bytes already read; and
    // while 256 bytes of text remain, whose result is long enough to
    // overwrite it: a run takes three bytes to open and three to close
    // around at least one pair, so the rest of the result is at least a
    // quarter of the rest of the text, less the four bytes of a run opened
    // at its very end.  Elsewhere a step writes its count exactly: the
    // bytes after are read back and written unchanged, which costs a wait
    // on the stores just made.
    const auto loose = [end](const unsigned char *r, const unsigned char *w) {
        return r - w >= static_cast<std::ptrdiff_t>(step) && end - r >= 256;
    };
    std::uint32_t escapes = 0;
    for (;;) {
        while (!in_run) {
            if (!finder.escapes_at(r, escapes))
                return {r, w, in_run, paired};
            const unsigned count = up_to_first(escapes);
            write_step(w, load(r), load(r + block), count, loose(r, w));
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
            const unsigned count = up_to_first(escapes & 0x55555555u);
            write_step(w, jis_pairs_to_sjis(load(r)), jis_pairs_to_sjis(load(r + block)), count, loose(r, w));
            r += count;
            w += count;
            paired = paired || count != 0;
            if (count == step)
                continue;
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

}  // namespace wl

#endif
