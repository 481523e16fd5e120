// Matching whole characters from a character start is matching bytes from
// a character start: equal codes have equal bytes, and a walk from a
// character start over equal bytes splits them into the same characters.
// So the search looks for the pattern's bytes with the byte search and
// keeps the first occurrence that begins a character of s.  Whether an
// offset begins a character depends only on the run of lead bytes right
// before it: a character always begins right after a byte that is not a
// lead byte, and the walk crosses a run of lead bytes in pairs.  The
// occurrences come in increasing order, so each run is looked at once.
//
// A lone lead byte at the end of pattern reads as its end and is left out
// of the bytes searched for; one at the end of s is never part of a match,
// since the byte search matches no byte of the terminator.
#include "wordloom.h"

#include <cstring>

#include "core/bytes.h"
#include "core/chartables.h"
#include "search/find_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using wl::sjis_is_lead;

// The number of bytes of pattern that hold its characters: all of them but
// a lead byte that begins a character right before the terminator.
std::size_t character_bytes(const unsigned char *pattern) noexcept
{
    const std::size_t m = std::strlen(reinterpret_cast<const char *>(pattern));
    if (m == 0 || !sjis_is_lead(pattern[m - 1]))
        return m;
    std::size_t run = 1;
    while (run < m && sjis_is_lead(pattern[m - 1 - run]))
        ++run;
    // The last byte begins a character when the leads before it pair up.
    return (run - 1) % 2 == 0 ? m - 1 : m;
}

#if defined(__SSE2__)
// Bytes of v from low to high, as a mask of 0xFF bytes.
__m128i in_range(__m128i v, unsigned char low, unsigned char high) noexcept
{
    const __m128i above = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(low)));
    return _mm_cmpeq_epi8(_mm_subs_epu8(above, _mm_set1_epi8(static_cast<char>(high - low))), _mm_setzero_si128());
}

// The lead bytes among the 16 bytes at p, as a mask of 0xFF bytes.
__m128i leads_at(const unsigned char *p) noexcept
{
    using wl::sjis_lead_ranges;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    return _mm_or_si128(in_range(v, sjis_lead_ranges[0].low, sjis_lead_ranges[0].high),
                        in_range(v, sjis_lead_ranges[1].low, sjis_lead_ranges[1].high));
}

// Bit i set where byte i of the 16 at p is not a lead byte.
unsigned other_bytes_at(const unsigned char *p) noexcept
{
    return ~static_cast<unsigned>(_mm_movemask_epi8(leads_at(p))) & 0xFFFF;
}
#endif

// Answers, for offsets of s asked in increasing order, whether a character
// begins there.  Between two questions only the bytes not yet looked at are
// read: a run of lead bytes that reaches back to the previous offset adds
// its length to that offset's run.
class character_starts {
public:
    explicit character_starts(const unsigned char *s) noexcept : s_(s) {}

    bool at(std::size_t offset) noexcept
    {
        const std::size_t run_start = lead_run_start(offset);
        const bool even = (offset - run_start) % 2 == 0;
        starts_ = run_start > seen_ ? even : even == starts_;
        seen_ = offset;
        return starts_;
    }

    static bool test(void *self, std::size_t offset) noexcept
    {
        return static_cast<character_starts *>(self)->at(offset);
    }

private:
    // Where the run of lead bytes ending right before offset begins, looked
    // for no further back than the previous question.
    std::size_t lead_run_start(std::size_t offset) const noexcept
    {
        std::size_t k = offset;
#if defined(__SSE2__)
        // Runs of lead bytes are crossed 64 bytes a step, then 16.
        while (k >= seen_ + 64) {
            const __m128i all_leads = _mm_and_si128(_mm_and_si128(leads_at(s_ + k - 64), leads_at(s_ + k - 48)),
                                                    _mm_and_si128(leads_at(s_ + k - 32), leads_at(s_ + k - 16)));
            if (_mm_movemask_epi8(all_leads) != 0xFFFF)
                break;
            k -= 64;
        }
        while (k >= seen_ + 16) {
            const unsigned other = other_bytes_at(s_ + k - 16);
            if (other != 0)
                return k - 16 + static_cast<std::size_t>(31 - __builtin_clz(other)) + 1;
            k -= 16;
        }
#endif
        while (k > seen_ && sjis_is_lead(s_[k - 1]))
            --k;
        return k;
    }

    const unsigned char *s_;
    std::size_t seen_ = 0;  // the previous offset asked, 0 at first
    bool starts_ = true;    // whether a character begins there
};

}  // namespace

// mbstrstr (ordinal 22)
// Finds the first occurrence of pattern in s, comparing whole Shift-JIS
// characters in both builds, so a match never starts inside a double-byte
// character and a single byte never matches half of one.  Changes nothing.
// Returns a pointer into s at the match, s itself for an empty pattern, or
// null.  A lone lead byte before either terminator reads as the end: at the
// end of pattern it is ignored, at the end of s it is never matched.
char *mbstrstr(const char *s, const char *pattern) noexcept
{
    const unsigned char *const text = wl::bytes(s);
    const unsigned char *const needle = wl::bytes(pattern);
    const std::size_t m = character_bytes(needle);
    if (m == 0)
        return const_cast<char *>(s);

    character_starts starts(text);
    if (m == 1) {
        // One byte that is not a lead byte: the C library finds each
        // occurrence, and each is looked at once.
        for (const char *found = s;; ++found) {
            found = std::strchr(found, static_cast<char>(needle[0]));
            if (found == nullptr || starts.at(static_cast<std::size_t>(found - s)))
                return const_cast<char *>(found);
        }
    }
    const std::size_t found =
        wl::find_bytes(text, needle, m, wl::choose_probes(needle, m), {character_starts::test, &starts});
    return found == wl::no_occurrence ? nullptr : const_cast<char *>(s + found);
}
