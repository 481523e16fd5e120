// The byte-string search under both substring searches of the library:
// occurrences of a pattern's bytes in a NUL-terminated text, leftmost
// first, in time linear in the text and the pattern together.
#pragma once

#include <cstddef>

namespace wl {

// The two pattern offsets whose bytes the fast filter compares at once at
// every text position; rare bytes, far apart, let few positions through.
struct probe_pair {
    std::size_t near;  // the lower offset
    std::size_t far;   // the higher offset, below the pattern's length
};

// The probes for a pattern of m >= 2 bytes.
probe_pair choose_probes(const unsigned char *pattern, std::size_t m) noexcept;

// Says whether an occurrence of the pattern at a text offset counts; asked
// in increasing order of offset, only where the bytes match.  Where passes
// is set, it is told now and then, in the same order, an offset before
// which no occurrence begins, so that a test that reads the text before
// an offset can read it while the search has it at hand.
struct occurrence_test {
    bool (*accepts)(void *context, std::size_t offset) noexcept;
    void *context;
    void (*passes)(void *context, std::size_t offset) noexcept = nullptr;
};

inline constexpr std::size_t no_occurrence = static_cast<std::size_t>(-1);

// The offset of the first occurrence of pattern[0..m) in text that the test
// accepts (every one when accepts is null), or no_occurrence.  m >= 2 and
// the probes are those of the pattern.  Reads nothing past the text's
// terminator or the pattern's m bytes.
std::size_t find_bytes(const unsigned char *text, const unsigned char *pattern, std::size_t m, probe_pair probes,
                       occurrence_test test = {nullptr, nullptr}) noexcept;

// The same with the given filter kernel rather than the one the exports use.
struct block_scan_implementation;
std::size_t find_bytes(const unsigned char *text, const unsigned char *pattern, std::size_t m, probe_pair probes,
                       occurrence_test test, const block_scan_implementation &with) noexcept;

}  // namespace wl
