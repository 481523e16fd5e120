#include "convert/to_sjis.h"

#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wl {

namespace {

constexpr unsigned char esc = 0x1B;

// Each test looks at a byte only once the bytes before it matched, so none
// reads past a terminator.
bool at_run_start(const unsigned char *p) noexcept
{
    return p[0] == esc && p[1] == '$' && (p[2] == '@' || p[2] == 'B');
}

bool at_run_end(const unsigned char *p) noexcept
{
    return p[0] == esc && p[1] == '(' && (p[2] == 'J' || p[2] == 'B');
}

void put_pair(unsigned char *p, std::uint16_t code) noexcept
{
    p[0] = static_cast<unsigned char>(code >> 8);
    p[1] = static_cast<unsigned char>(code);
}

// The EUC-JP pair b0 b1 in Shift-JIS.  Subtracting 0x8080 as one 16-bit
// value lets a second byte below 0x80 borrow from the first, which still
// lands outside the JIS range as the conversion requires.
std::uint16_t euc_pair_to_sjis(unsigned b0, unsigned b1) noexcept
{
    return jis_to_sjis(static_cast<std::uint16_t>((b0 << 8 | b1) - 0x8080u));
}

// Where the 7-bit JIS conversion stands: read and write positions, and
// whether it is inside a run of pairs.
struct jis_walk {
    const unsigned char *r;
    unsigned char *w;
    bool in_run;
    // The closing sequence is looked for only after a pair, so a run
    // always takes at least one pair.
    bool paired;
};

#if defined(__SSE2__)

// Sixteen bytes at a time, for EUC-JP text known to be that long: which
// bytes begin a pair is worked out for all of them at once from the lead
// bytes among them, every byte is converted both as a first and as a second
// byte, and each keeps the version its place calls for.  No branch depends
// on the text, so a mix of pairs and single bytes costs no more than
// either.
constexpr std::size_t block = 16;

__m128i splat(int byte) noexcept { return _mm_set1_epi8(static_cast<char>(byte)); }

// Unsigned byte comparisons, which SSE2 has only through the unsigned
// minimum and maximum.
__m128i at_least(__m128i b, int low) noexcept { return _mm_cmpeq_epi8(_mm_max_epu8(b, splat(low)), b); }
__m128i at_most(__m128i b, int high) noexcept { return _mm_cmpeq_epi8(_mm_min_epu8(b, splat(high)), b); }

// Bit k set where byte k is an EUC lead byte: 0x8E, 0x90-0x9F, 0xA1-0xFE.
unsigned lead_bits(__m128i b) noexcept
{
    const __m128i not_lead = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, splat(0x8F)), _mm_cmpeq_epi8(b, splat(0xA0))),
                                          _mm_cmpeq_epi8(b, splat(0xFF)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(not_lead, at_least(b, 0x8E))));
}

// All-ones bytes where bit k of bits is set.
__m128i lanes_of(unsigned bits) noexcept
{
    const __m128i bit = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    __m128i spread = _mm_cvtsi32_si128(static_cast<int>(bits));
    spread = _mm_unpacklo_epi8(spread, spread);
    spread = _mm_unpacklo_epi16(spread, spread);
    spread = _mm_unpacklo_epi32(spread, spread);
    return _mm_cmpeq_epi8(_mm_and_si128(spread, bit), bit);
}

// Which lead bytes begin a pair, given whether byte 0 is already taken as
// the second byte of a pair begun before the block.  In a run of lead
// bytes, pairs begin at the run's first byte and every second one after
// it; adding each run's first bit at an even place clears exactly the runs
// that begin there.
unsigned pair_starts(unsigned leads, unsigned taken) noexcept
{
    const unsigned l = leads & ~taken;
    const unsigned run_starts = l & ~(l << 1);
    const unsigned from_even = l & ~(l + (run_starts & 0x5555u));
    return (from_even & 0x5555u) | (l & ~from_even & 0xAAAAu);
}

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
    const __m128i lead = _mm_add_epi16(_mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(row, _mm_set1_epi16(1)), 1),
                                                     _mm_set1_epi16(0x70)),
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
    alignas(16) static constexpr unsigned char edge[2 * block] = {
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const int kept = count < 0 ? 0 : count > static_cast<int>(block) ? static_cast<int>(block) : count;
    const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i *>(edge + block - kept));
    const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p), _mm_or_si128(_mm_and_si128(keep, v), _mm_andnot_si128(keep, old)));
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
            const __m128i data = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k));
            found |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(data, splat(esc)))))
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
        _mm_storeu_si128(reinterpret_cast<__m128i *>(w), low);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(w + block), high);
    } else {
        store_first(w, low, static_cast<int>(count));
        store_first(w + block, high, static_cast<int>(count) - static_cast<int>(block));
    }
}

// Up to the next escape, 32 bytes at a time: copied outside a run, and
// converted as sixteen pairs inside one, where only an escape in a pair's
// first place counts.  The two states have a loop each, so that the
// branches of one do not disturb the prediction of the other's.  Stops
// where the finder does, short of the terminator.
jis_walk jis_blocks(jis_walk at, escape_finder &finder) noexcept
{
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
    const unsigned char *const end = finder.end();
    const auto loose = [end](const unsigned char *r, const unsigned char *w) {
        return r - w >= static_cast<std::ptrdiff_t>(step) && end - r >= 256;
    };
    std::uint32_t escapes = 0;
    for (;;) {
        while (!in_run) {
            if (!finder.escapes_at(r, escapes))
                return {r, w, in_run, paired};
            const unsigned count = up_to_first(escapes);
            write_step(w, _mm_loadu_si128(reinterpret_cast<const __m128i *>(r)),
                       _mm_loadu_si128(reinterpret_cast<const __m128i *>(r + block)), count, loose(r, w));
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
            write_step(w, jis_pairs_to_sjis(_mm_loadu_si128(reinterpret_cast<const __m128i *>(r))),
                       jis_pairs_to_sjis(_mm_loadu_si128(reinterpret_cast<const __m128i *>(r + block))), count,
                       loose(r, w));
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

#endif

}  // namespace

unsigned char *euc_to_sjis(unsigned char *s) noexcept
{
    // An invalid pair writes zeros, so the end must be known beforehand for
    // the walk to go on behind them.
    const std::size_t n = std::strlen(reinterpret_cast<const char *>(s));
    std::size_t i = 0;
#if defined(__SSE2__)
    unsigned taken = 0;  // byte i is the second byte of a pair begun at i - 1
    __m128i trail_before = _mm_setzero_si128();
    // A block reads one byte past itself, the terminator at most.
    for (; i + block <= n; i += block) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i + 1));
        const unsigned starts = pair_starts(lead_bits(here), taken);

        // Each byte as the first of a pair with the byte after it, by
        // jis_to_sjis's arithmetic on EUC bytes (JIS + 0x80); zero where
        // either byte lies outside 0xA1-0xFE.
        const __m128i valid = _mm_and_si128(_mm_and_si128(at_least(here, 0xA1), at_most(here, 0xFE)),
                                            _mm_and_si128(at_least(after, 0xA1), at_most(after, 0xFE)));
        const __m128i halved = _mm_and_si128(_mm_srli_epi16(_mm_sub_epi8(here, splat(0x7F)), 1), splat(0x7F));
        const __m128i lead = _mm_add_epi8(_mm_add_epi8(halved, splat(0x70)),
                                          _mm_and_si128(at_least(here, 0xDF), splat(0x40)));
        const __m128i odd_row = _mm_sub_epi8(_mm_setzero_si128(), _mm_and_si128(here, splat(1)));
        const __m128i low_half = _mm_sub_epi8(splat(0x5F), _mm_and_si128(at_least(after, 0xE0), splat(1)));
        const __m128i trail = _mm_sub_epi8(_mm_sub_epi8(after, splat(2)), _mm_and_si128(low_half, odd_row));

        // The trails belong one place on, where the second bytes stand; the
        // last one of the block before comes in at place 0.
        const __m128i trail_here = _mm_or_si128(_mm_slli_si128(_mm_and_si128(trail, valid), 1), trail_before);
        trail_before = _mm_srli_si128(_mm_and_si128(trail, valid), 15);
        const __m128i first = lanes_of(starts);
        const __m128i second = lanes_of((starts << 1 | taken) & 0xFFFFu);
        const __m128i out = _mm_or_si128(
            _mm_or_si128(_mm_and_si128(first, _mm_and_si128(lead, valid)), _mm_and_si128(second, trail_here)),
            _mm_andnot_si128(_mm_or_si128(first, second), here));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(s + i), out);
        taken = starts >> 15;
    }
    if (taken != 0) {
        s[i] = static_cast<unsigned char>(_mm_cvtsi128_si32(trail_before));
        ++i;
    }
#endif
    for (; i < n;) {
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

unsigned char *jis_text_to_sjis(unsigned char *s) noexcept
{
    // The write position trails the read position by the escapes removed
    // so far, never ahead of it.
    jis_walk at{s, s, false, false};
#if defined(__SSE2__)
    escape_finder finder(s, s + std::strlen(reinterpret_cast<const char *>(s)));
    if (finder.ready())
        at = jis_blocks(at, finder);
#endif
    auto [r, w, in_run, paired] = at;
    for (;;) {
        if (!in_run) {
            if (*r == 0)
                break;
            if (at_run_start(r)) {
                r += 3;
                in_run = true;
                paired = false;
            } else {
                *w++ = *r++;
            }
        } else if (paired && at_run_end(r)) {
            r += 3;
            in_run = false;
        } else {
            // A run that reaches the terminator ends there, a byte left of
            // an unfinished pair dropped.
            if (r[0] == 0 || r[1] == 0)
                break;
            put_pair(w, jis_to_sjis(static_cast<std::uint16_t>(r[0] << 8 | r[1])));
            r += 2;
            w += 2;
            paired = true;
        }
    }
    *w = 0;
    return s;
}

}  // namespace wl
