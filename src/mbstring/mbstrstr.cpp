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
#include "core/find_bytes.h"
#include "mbstring/lead_runs.h"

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

// Answers, for offsets of s asked in increasing order, whether a character
// begins there.  Between two questions only the bytes not yet looked at are
// read: a run of lead bytes that reaches back to the previous offset adds
// its length to that offset's run.
class character_starts {
public:
    explicit character_starts(const unsigned char *s) noexcept : s_(s) {}

    bool at(std::size_t offset) noexcept
    {
        // Right after a byte that is not a lead byte a character begins.
        if (offset > seen_ && !sjis_is_lead(s_[offset - 1])) {
            seen_ = offset;
            return starts_ = true;
        }
        const std::size_t run_start = wl::lead_run_start(s_, seen_, offset, kernel_);
        const bool even = (offset - run_start) % 2 == 0;
        starts_ = run_start > seen_ ? even : even == starts_;
        seen_ = offset;
        return starts_;
    }

    static bool test(void *self, std::size_t offset) noexcept
    {
        return static_cast<character_starts *>(self)->at(offset);
    }

    // Crosses the text up to offset while the search has it in the cache,
    // so that a long run of lead bytes is not read again, from memory, when
    // an occurrence after it is asked about.
    static void pass(void *self, std::size_t offset) noexcept { static_cast<character_starts *>(self)->at(offset); }

private:
    const unsigned char *s_;
    const wl::lead_run_implementation &kernel_ = wl::lead_run_kernel();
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
    const std::size_t found = wl::find_bytes(text, needle, m, wl::choose_probes(needle, m),
                                             {character_starts::test, &starts, character_starts::pass});
    return found == wl::no_occurrence ? nullptr : const_cast<char *>(s + found);
}
