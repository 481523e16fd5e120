// Runs of Shift-JIS lead bytes crossed 256 bytes a step, for processors
// with AVX-512: every byte looked up in a 128-entry table of the bytes from
// 0x80 up (vpermi2b), the four blocks of a step joined in vector registers
// and tested once.  Mask registers are left out of the step: their few
// units were what bounded it.
#include "mbstring/lead_runs_avx512.h"

#if WORDLOOM_AVX512

#include <immintrin.h>

#include <array>
#include <cstdint>

#include "core/chartables.h"

namespace wl {

namespace {

constexpr std::size_t block = 64;

// Entry b - 0x80 is 0x80 where byte b is a lead byte.  Every lead byte has
// its high bit set, so a byte's own high bit ANDed with its entry (looked
// up by its low seven bits) says whether it is one.
constexpr std::array<unsigned char, 128> high_lead_table()
{
    std::array<unsigned char, 128> table{};
    for (const byte_range &r : sjis_lead_ranges)
        for (unsigned b = r.low; b <= r.high; ++b)
            table[b - 0x80] = 0x80;
    return table;
}

constexpr std::array<unsigned char, 128> high_leads = high_lead_table();

static_assert(sjis_lead_ranges[0].low >= 0x80 && sjis_lead_ranges[1].low >= 0x80);

struct lead_lookup {
    __m512i low_half;
    __m512i high_half;
};

WORDLOOM_TARGET_AVX512 lead_lookup make_lookup() noexcept
{
    return {_mm512_loadu_si512(high_leads.data()), _mm512_loadu_si512(high_leads.data() + block)};
}

// 0x80 in each lane of the 64 bytes at p that holds a lead byte, less
// elsewhere.
WORDLOOM_TARGET_AVX512 __m512i leads_at(const lead_lookup &t, const unsigned char *p) noexcept
{
    const __m512i v = _mm512_loadu_si512(p);
    return _mm512_and_si512(_mm512_permutex2var_epi8(t.low_half, v, t.high_half), v);
}

// Bit i set where byte i of the 64 at p is not a lead byte.
WORDLOOM_TARGET_AVX512 std::uint64_t other_bytes_at(const lead_lookup &t, const unsigned char *p) noexcept
{
    return ~_cvtmask64_u64(_mm512_movepi8_mask(leads_at(t, p)));
}

}  // namespace

WORDLOOM_TARGET_AVX512 std::size_t back_over_leads_avx512(const unsigned char *s, std::size_t seen,
                                                          std::size_t offset) noexcept
{
    const lead_lookup t = make_lookup();
    std::size_t k = offset;
    while (k >= seen + 4 * block) {
        const __m512i first = leads_at(t, s + k - block);
        const __m512i second = leads_at(t, s + k - 2 * block);
        const __m512i third = leads_at(t, s + k - 3 * block);
        const __m512i fourth = leads_at(t, s + k - 4 * block);
        const __m512i all = _mm512_and_si512(_mm512_and_si512(first, second), _mm512_and_si512(third, fourth));
        if (~_cvtmask64_u64(_mm512_movepi8_mask(all)) != 0)
            break;
        k -= 4 * block;
    }
    while (k >= seen + block) {
        const std::uint64_t other = other_bytes_at(t, s + k - block);
        if (other != 0)
            return k - block + static_cast<std::size_t>(63 - __builtin_clzll(other)) + 1;
        k -= block;
    }
    return k;
}

}  // namespace wl

#endif
