// 7-bit JIS to Shift-JIS between escapes, 32 bytes a step: copied outside a
// run, converted as sixteen pairs inside one.
#include "convert/jis_sse2.h"

#if WORDLOOM_SSE2

#include "convert/jis_blocks.h"
#include "convert/sse2_bytes.h"

namespace wl {

namespace {

// The operations jis::blocks needs, on 16 bytes.
struct sse2_block {
    using bytes = __m128i;
    static constexpr std::size_t width = 16;
    static constexpr std::size_t step = 2 * width;
    // One bit for each byte of a step: escapes_at masks its 64-bit window with this, so an escape
    // at r + 40 waits for a later step.
    static constexpr std::uint64_t step_bits = 0xFFFFFFFF;

    static bytes load(const unsigned char *p) noexcept { return sse2::load(p); }
    static void store(unsigned char *p, bytes v) noexcept { sse2::store(p, v); }
    static bytes splat8(int byte) noexcept { return sse2::splat(byte); }
    static bytes splat16(int lane) noexcept { return _mm_set1_epi16(static_cast<short>(lane)); }
    static bytes and_(bytes a, bytes b) noexcept { return _mm_and_si128(a, b); }
    static bytes or_(bytes a, bytes b) noexcept { return _mm_or_si128(a, b); }
    // The complement falls on a, so store_first must pass its keep mask first to retain the old
    // bytes.
    static bytes and_not(bytes a, bytes b) noexcept { return _mm_andnot_si128(a, b); }
    static bytes add8(bytes a, bytes b) noexcept { return _mm_add_epi8(a, b); }
    // Signed, hence the shift in out_of_jis_range: adding 0x5F takes 0x21 to -128 and 0x7E to -35,
    // while 0x7F becomes -34 and compares greater.
    static bytes greater8(bytes a, bytes b) noexcept { return _mm_cmpgt_epi8(a, b); }
    static bool any(bytes b) noexcept { return _mm_movemask_epi8(b) != 0; }
    static bytes sub8(bytes a, bytes b) noexcept { return _mm_sub_epi8(a, b); }
    static bytes at_most(bytes b, int high) noexcept { return sse2::at_most(b, high); }
    static bytes add16(bytes a, bytes b) noexcept { return _mm_add_epi16(a, b); }
    static bytes sub16(bytes a, bytes b) noexcept { return _mm_sub_epi16(a, b); }
    static bytes equal16(bytes a, bytes b) noexcept { return _mm_cmpeq_epi16(a, b); }
    // Also signed, which does no harm to rows and cells, as they are 0 to 255 in their lanes.
    static bytes greater16(bytes a, bytes b) noexcept { return _mm_cmpgt_epi16(a, b); }
    // Zeros come in from the top, so a cell byte of 0x80 or more stays positive.
    template <int n>
    static bytes shift_right16(bytes a) noexcept
    {
        return _mm_srli_epi16(a, n);
    }
    template <int n>
    static bytes shift_left16(bytes a) noexcept
    {
        return _mm_slli_epi16(a, n);
    }
    static std::uint64_t escape_bits(bytes b) noexcept
    {
        // Bit k stands for byte k, and the upper bits are zero, so the finder can merge four of
        // these at shifts 0, 16, 32 and 48.
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, splat8(esc))));
    }
};

}  // namespace

// Text under 128 bytes comes back untouched; otherwise the walk may stop inside a run, with in_run
// and paired telling jis_step how to go on.
jis_walk jis_blocks_sse2(jis_walk at, const unsigned char *end) noexcept { return jis::blocks<sse2_block>(at, end); }

}  // namespace wl

#endif
