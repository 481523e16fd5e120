// EUC-JP to Shift-JIS 32 bytes at a time, for processors with AVX2: the
// same arithmetic as the SSE2 kernel, on blocks twice as wide.
#include "convert/euc_avx2.h"

#if WORDLOOM_AVX2

#include <immintrin.h>

#include <cstdint>

namespace wl {

namespace {

constexpr std::size_t block = 32;

WORDLOOM_TARGET_AVX2 __m256i splat(int byte) noexcept { return _mm256_set1_epi8(static_cast<char>(byte)); }

WORDLOOM_TARGET_AVX2 __m256i at_least(__m256i b, int low) noexcept
{
    return _mm256_cmpeq_epi8(_mm256_max_epu8(b, splat(low)), b);
}

WORDLOOM_TARGET_AVX2 __m256i at_most(__m256i b, int high) noexcept
{
    return _mm256_cmpeq_epi8(_mm256_min_epu8(b, splat(high)), b);
}

WORDLOOM_TARGET_AVX2 __m256i load(const unsigned char *p) noexcept
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}

// Bit k set where byte k is an EUC lead byte: 0x8E, 0x90-0x9F, 0xA1-0xFE.
WORDLOOM_TARGET_AVX2 std::uint32_t lead_bits(__m256i b) noexcept
{
    const __m256i not_lead =
        _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(b, splat(0x8F)), _mm256_cmpeq_epi8(b, splat(0xA0))),
                        _mm256_cmpeq_epi8(b, splat(0xFF)));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_andnot_si256(not_lead, at_least(b, 0x8E))));
}

// All-ones bytes where bit k of bits is set.
WORDLOOM_TARGET_AVX2 __m256i lanes_of(std::uint32_t bits) noexcept
{
    // Each half of the register holds all four bytes of bits; byte k takes
    // byte k / 8 of them and keeps bit k % 8.
    const __m256i which = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,  //
                                           2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
    const __m256i spread = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(bits)), which);
    const __m256i bit = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
    return _mm256_cmpeq_epi8(_mm256_and_si256(spread, bit), bit);
}

// Every byte moved one place on, across the two halves, with the last byte
// of before at place 0.
WORDLOOM_TARGET_AVX2 __m256i one_place_on(__m256i v, __m256i before) noexcept
{
    return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(before, v, 0x21), 15);
}

// Which lead bytes begin a pair, as the SSE2 kernel works it out: in a run
// of lead bytes, pairs begin at the run's first byte and every second one
// after it.  Sums are taken in 64 bits so the carry out of a run that ends
// at the block's end is not lost into the low bits.
std::uint32_t pair_starts(std::uint32_t leads, std::uint32_t taken) noexcept
{
    const std::uint64_t l = leads & ~taken;
    const std::uint64_t run_starts = l & ~(l << 1);
    const std::uint64_t from_even = l & ~(l + (run_starts & 0x55555555u));
    return static_cast<std::uint32_t>((from_even & 0x55555555u) | (l & ~from_even & 0xAAAAAAAAu));
}

}  // namespace

WORDLOOM_TARGET_AVX2 std::size_t euc_blocks_avx2(unsigned char *s, std::size_t n) noexcept
{
    std::size_t i = 0;
    std::uint32_t taken = 0;                  // byte i is the second byte of a pair begun at i - 1
    __m256i trails = _mm256_setzero_si256();  // the previous block's second bytes, at their pairs' first
    // A block reads one byte past itself, the terminator at most.
    for (; i + block <= n; i += block) {
        const __m256i here = load(s + i);
        const __m256i after = load(s + i + 1);
        const std::uint32_t starts = pair_starts(lead_bits(here), taken);

        const __m256i valid = _mm256_and_si256(_mm256_and_si256(at_least(here, 0xA1), at_most(here, 0xFE)),
                                               _mm256_and_si256(at_least(after, 0xA1), at_most(after, 0xFE)));
        const __m256i halved = _mm256_and_si256(_mm256_srli_epi16(_mm256_sub_epi8(here, splat(0x7F)), 1), splat(0x7F));
        const __m256i lead =
            _mm256_add_epi8(_mm256_add_epi8(halved, splat(0x70)), _mm256_and_si256(at_least(here, 0xDF), splat(0x40)));
        const __m256i odd_row = _mm256_sub_epi8(_mm256_setzero_si256(), _mm256_and_si256(here, splat(1)));
        const __m256i low_half = _mm256_sub_epi8(splat(0x5F), _mm256_and_si256(at_least(after, 0xE0), splat(1)));
        const __m256i trail = _mm256_sub_epi8(_mm256_sub_epi8(after, splat(2)), _mm256_and_si256(low_half, odd_row));

        const __m256i valid_trails = _mm256_and_si256(trail, valid);
        const __m256i first = lanes_of(starts);
        const __m256i second = lanes_of(starts << 1 | taken);
        const __m256i out =
            _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(first, _mm256_and_si256(lead, valid)),
                                            _mm256_and_si256(second, one_place_on(valid_trails, trails))),
                            _mm256_andnot_si256(_mm256_or_si256(first, second), here));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(s + i), out);
        trails = valid_trails;
        taken = starts >> 31;
    }
    // A pair begun at the last byte of a block is finished here, so the
    // scalar walk starts on a character.
    if (taken != 0) {
        s[i] = static_cast<unsigned char>(_mm256_extract_epi8(trails, 31));
        ++i;
    }
    return i;
}

}  // namespace wl

#endif
