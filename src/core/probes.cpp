// The probes are the two pattern bytes least likely to occur in text,
// by a fixed estimate of how common each byte value is, chosen among the
// pattern's first bytes and its last so that the choice costs the same
// for every length.  One rule, applied two ways: one candidate at a time,
// and sixteen at once in vector registers, which settles the rule's ties
// (the last of the rarest bytes first, then the farthest from it) with
// bit masks rather than a key per candidate.
#include "core/probes.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/simd.h"

#if WORDLOOM_SSE2
#include <emmintrin.h>
#endif

namespace wl {

namespace {

// How common a byte value is in the text the library is given, from 0
// (never seen) to 255: space, small letters, and the lead bytes of kana
// and punctuation are the most common.  Later ranges override earlier ones.
struct commonness_range {
    unsigned char low, high, rank;
};

constexpr commonness_range commonness_ranges[] = {
    {0x01, 0x1F, 20},   // control bytes
    {0x09, 0x0A, 120},  // tab and line feed
    {0x0D, 0x0D, 100},  // carriage return
    {0x20, 0x20, 255},  // space
    {0x21, 0x7E, 90},   // punctuation and capitals
    {0x2C, 0x2E, 140},  // comma, hyphen, full stop
    {0x30, 0x39, 120},  // digits
    {0x61, 0x7A, 200},  // small letters
    {0x61, 0x61, 240},  // a
    {0x65, 0x65, 245},  // e
    {0x68, 0x69, 235},  // h, i
    {0x6E, 0x6F, 238},  // n, o
    {0x72, 0x74, 236},  // r, s, t
    {0x7F, 0xFC, 110},  // second bytes of double-byte characters
    {0x81, 0x83, 230},  // lead bytes of punctuation, kana and full-width letters
    {0x88, 0x9F, 150},  // lead bytes of level-1 kanji
    {0xE0, 0xEA, 130},  // lead bytes of level-2 kanji
};

constexpr std::array<unsigned char, 256> commonness_table()
{
    std::array<unsigned char, 256> table{};
    for (const commonness_range &r : commonness_ranges)
        for (unsigned b = r.low; b <= r.high; ++b)
            table[b] = r.rank;
    return table;
}

constexpr std::array<unsigned char, 256> commonness = commonness_table();

// How many of a pattern's first bytes the probes are chosen from, besides
// its last byte.
constexpr std::size_t probe_span = 16;

static_assert(commonness[0x00] == 0 && commonness[0x20] == 255 && commonness['e'] == 245);
static_assert(commonness['z'] == 200 && commonness['{'] == 90 && commonness[0x80] == 110);
static_assert(commonness[0x82] == 230 && commonness[0x9F] == 150 && commonness[0xA0] == 110);
static_assert(commonness[0xFC] == 110 && commonness[0xFD] == 0);

constexpr std::array<unsigned char, 256> rarity_table()
{
    std::array<unsigned char, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b)
        table[b] = static_cast<unsigned char>(255 - commonness[b]);
    return table;
}

constexpr std::array<unsigned char, 256> rarity = rarity_table();

std::size_t distance(std::size_t a, std::size_t b) noexcept { return a > b ? a - b : b - a; }

#if WORDLOOM_SSE2

// The rarities of the eight bytes from p, one a byte from the lowest.
long long packed_rarities(const unsigned char *p) noexcept
{
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < 8; ++i)
        word |= std::uint64_t{rarity[p[i]]} << (i * 8);
    return static_cast<long long>(word);
}

// The largest of sixteen bytes.
unsigned largest_byte(__m128i v) noexcept
{
    v = _mm_max_epu8(v, _mm_srli_si128(v, 8));
    v = _mm_max_epu8(v, _mm_srli_si128(v, 4));
    v = _mm_max_epu8(v, _mm_srli_si128(v, 2));
    v = _mm_max_epu8(v, _mm_srli_si128(v, 1));
    return static_cast<unsigned>(_mm_cvtsi128_si32(v)) & 0xFF;
}

// The places among sixteen whose bytes equal b, as a bit mask.
unsigned places_of(__m128i v, unsigned b) noexcept
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(b)))));
}

unsigned highest(unsigned mask) noexcept { return 31U - static_cast<unsigned>(__builtin_clz(mask)); }
unsigned lowest(unsigned mask) noexcept { return static_cast<unsigned>(__builtin_ctz(mask)); }

// The rule for patterns of 16 to 0xFFFE bytes, where no distance between
// candidates reaches the one-at-a-time keys' 16-bit cap, so the plain
// distances order the candidates as those keys do.  Places 0 to 15 hold
// the first bytes; the last byte, of a longer pattern, is a seventeenth
// candidate handled apart, and wins every tie since it comes last.
probe_pair choose_probes_sixteen_at_once(const unsigned char *pattern, std::size_t m) noexcept
{
    const __m128i byte_vector = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pattern));
    // The rarities are put together in general registers: a vector loaded
    // from bytes just stored one at a time waits for the stores to reach
    // the cache.
    const __m128i rarity_vector = _mm_set_epi64x(packed_rarities(pattern + 8), packed_rarities(pattern));
    const bool last_apart = m > probe_span;
    const unsigned last_rarity = rarity[pattern[m - 1]];

    // The rarest byte, the last of equals.
    const unsigned rarest = largest_byte(rarity_vector);
    const std::size_t first = last_apart && last_rarity >= rarest ? m - 1 : highest(places_of(rarity_vector, rarest));

    // The rarest of the other byte values, the farthest from the first of
    // equals, the later of equally far ones.  Distance from the first grows
    // both ways from it, so the farthest of a set of places is its lowest or
    // its highest.
    const unsigned other_places = ~places_of(byte_vector, pattern[first]) & 0xFFFF;
    const __m128i other_rarities =
        _mm_andnot_si128(_mm_cmpeq_epi8(byte_vector, _mm_set1_epi8(static_cast<char>(pattern[first]))), rarity_vector);
    const unsigned rarest_other = largest_byte(other_rarities);
    const bool last_other = last_apart && pattern[m - 1] != pattern[first];
    const unsigned rarest_of_all = last_other ? std::max(rarest_other, last_rarity) : rarest_other;
    const unsigned ties = rarest_other == rarest_of_all ? places_of(other_rarities, rarest_of_all) & other_places : 0;
    std::size_t second = 0;
    std::size_t farthest = 0;
    if (ties != 0) {
        const std::size_t low = lowest(ties);
        const std::size_t high = highest(ties);
        second = distance(high, first) >= distance(low, first) ? high : low;
        farthest = distance(second, first);
    }
    if (last_other && last_rarity == rarest_of_all && (ties == 0 || m - 1 - first >= farthest))
        second = m - 1;
    else if (ties == 0)
        second = first == 0 ? m - 1 : 0;
    return {std::min(first, second), std::max(first, second)};
}

#endif

}  // namespace

probe_pair choose_probes_one_at_a_time(const unsigned char *pattern, std::size_t m) noexcept
{
    // Candidates are the pattern's first bytes and its last, so the choice
    // costs the same for every length: a long pattern's later bytes seldom
    // hold a rarer byte than its first ones, and a pattern that differs
    // from the text only at its end still gets that byte.  Each choice is
    // the largest of a key per candidate, whose low byte is the candidate's
    // index.
    const std::size_t span = std::min(m, probe_span);
    const std::size_t candidates = span < m ? span + 1 : span;
    auto offset = [span, m](std::uint32_t i) { return i < span ? i : m - 1; };
    auto rarity_at = [pattern](std::size_t k) { return unsigned{rarity[pattern[k]]}; };

    // The rarest byte, the last of equals (a window's end differs from the
    // text more often than its start).
    std::uint32_t best = 0;
    for (std::uint32_t i = 0; i < candidates; ++i)
        best = std::max(best, rarity_at(offset(i)) << 8 | i);
    const std::size_t first = offset(best & 0xFF);

    // Then the rarest of the other byte values, the farthest from it of
    // equals; a pattern of one byte value takes its other end.
    best = 0;
    for (std::uint32_t i = 0; i < candidates; ++i) {
        const std::size_t k = offset(i);
        const auto gap = static_cast<std::uint32_t>(std::min<std::size_t>(distance(k, first), 0xFFFF));
        const std::uint32_t key = rarity_at(k) << 24 | gap << 8 | i;
        best = std::max(best, pattern[k] != pattern[first] ? key : 0);
    }
    const std::size_t second = best != 0 ? offset(best & 0xFF) : first == 0 ? m - 1 : 0;
    return {std::min(first, second), std::max(first, second)};
}

probe_pair choose_probes(const unsigned char *pattern, std::size_t m) noexcept
{
#if WORDLOOM_SSE2
    // Under sixteen bytes the candidates are few, and one at a time took
    // less time inside mbstrstr than putting a part-filled vector together.
    if (m >= probe_span && m < 0xFFFF)
        return choose_probes_sixteen_at_once(pattern, m);
#endif
    return choose_probes_one_at_a_time(pattern, m);
}

}  // namespace wl
