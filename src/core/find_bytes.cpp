// Two phases.  A filter compares two chosen pattern bytes at a block of text
// positions at once and hands each position where both match to a full
// comparison.  On ordinary text few positions pass, and the search runs at
// the speed of the filter.  Text made to pass many positions that then fail
// costs up to the pattern's length at each; once that work outgrows the
// text covered, the rest of the text goes to the two-way search of
// Crochemore and Perrin, which never reads a text byte more than twice and
// needs no memory beyond a few offsets.
//
// The text is measured a stretch at a time ahead of the search, so that no
// read passes its terminator and a match near the start costs no measure of
// the whole text.
#include "core/find_bytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "core/block_scan.h"

namespace wl {

namespace {

// The text measured ahead: up to which index it is known to lie before
// the terminator.  Each stretch measured is a quarter of the text known,
// within bounds: a match near the start costs no long measure, the text
// measured is never more than a quarter more than the text searched (past
// the first stretch), and the longest stretch is small enough to be read
// again from the first-level cache.
constexpr std::size_t first_stretch = 1024;
constexpr std::size_t longest_stretch = 16 * 1024;

// The test is told of the text passed only from here on.  Before it the
// text is still in the cache when an occurrence after it is asked about,
// and telling costs a call at every stretch, much of a search that ends
// a few stretches in.
constexpr std::size_t first_pass_told = 32 * 1024;

class measured_text {
public:
    explicit measured_text(const unsigned char *text) noexcept : text_(text) {}

    std::size_t known() const noexcept { return known_; }

    // Whether byte index lies before the terminator; measures on if needed.
    bool reaches(std::size_t index) noexcept
    {
        while (index >= known_ && !ended_) {
            const std::size_t want = std::max(index + 1 - known_, stretch_);
            const std::size_t got = strnlen(reinterpret_cast<const char *>(text_ + known_), want);
            known_ += got;
            ended_ = got < want;
            stretch_ = std::clamp(known_ / 4, first_stretch, longest_stretch);
        }
        return index < known_;
    }

private:
    const unsigned char *text_;
    std::size_t known_ = 0;
    std::size_t stretch_ = first_stretch;
    bool ended_ = false;
};

bool accepted(const occurrence_test &test, std::size_t offset) noexcept
{
    return test.accepts == nullptr || test.accepts(test.context, offset);
}

// --- The two-way search -------------------------------------------------

// The start of the pattern's maximal suffix, less one, under the byte order
// or its reverse, and the period of that suffix.
std::ptrdiff_t maximal_suffix(const unsigned char *x, std::size_t m, bool reversed, std::size_t &period) noexcept
{
    std::ptrdiff_t ms = -1;
    std::size_t j = 0;
    std::size_t k = 1;
    period = 1;
    while (j + k < m) {
        const unsigned char a = x[j + k];
        const unsigned char b = x[static_cast<std::size_t>(ms + static_cast<std::ptrdiff_t>(k))];
        if (reversed ? a > b : a < b) {
            j += k;
            k = 1;
            period = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(j) - ms);
        } else if (a == b) {
            if (k != period) {
                ++k;
            } else {
                j += period;
                k = 1;
            }
        } else {
            ms = static_cast<std::ptrdiff_t>(j);
            j = j + 1;
            k = 1;
            period = 1;
        }
    }
    return ms;
}

// Occurrences from offset from on.  The pattern splits at a critical
// point: its right part is compared first, left to right, and a mismatch
// there moves the window by as much as was matched; then the left part,
// right to left.  A periodic pattern remembers how much of the window the
// last move kept matched, so no byte is compared twice.
std::size_t two_way(measured_text &measure, const unsigned char *y, const unsigned char *x, std::size_t m,
                    std::size_t from, const occurrence_test &test) noexcept
{
    std::size_t p1 = 0;
    std::size_t p2 = 0;
    const std::ptrdiff_t s1 = maximal_suffix(x, m, false, p1);
    const std::ptrdiff_t s2 = maximal_suffix(x, m, true, p2);
    const std::ptrdiff_t ell = std::max(s1, s2);
    const std::size_t period = s1 > s2 ? p1 : p2;
    const auto right = static_cast<std::size_t>(ell + 1);

    std::size_t j = from;
    if (std::memcmp(x, x + period, right) == 0) {
        std::ptrdiff_t memory = -1;
        while (measure.reaches(j + m - 1)) {
            auto i = static_cast<std::size_t>(std::max(ell, memory) + 1);
            while (i < m && x[i] == y[i + j])
                ++i;
            if (i < m) {
                j += static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) - ell);
                memory = -1;
                continue;
            }
            std::ptrdiff_t k = ell;
            while (k > memory && x[k] == y[static_cast<std::ptrdiff_t>(j) + k])
                --k;
            if (k <= memory && accepted(test, j))
                return j;
            j += period;
            memory = static_cast<std::ptrdiff_t>(m - period) - 1;
        }
        return no_occurrence;
    }

    // Not periodic: occurrences lie at least this far apart.
    const std::size_t apart = std::max(right, m - right) + 1;
    while (measure.reaches(j + m - 1)) {
        std::size_t i = right;
        while (i < m && x[i] == y[i + j])
            ++i;
        if (i < m) {
            j += static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) - ell);
            continue;
        }
        std::ptrdiff_t k = ell;
        while (k >= 0 && x[k] == y[static_cast<std::ptrdiff_t>(j) + k])
            --k;
        if (k < 0 && accepted(test, j))
            return j;
        j += apart;
    }
    return no_occurrence;
}

}  // namespace

std::size_t find_bytes(const unsigned char *text, const unsigned char *pattern, std::size_t m, probe_pair probes,
                       occurrence_test test, const block_scan_implementation &with) noexcept
{
    measured_text measure(text);
    const probe_scan scan{text, m, probes, pattern[probes.near], pattern[probes.far]};
    // Bytes compared at positions that passed the filter, at most m a
    // position; the filter keeps the search while they stay within a
    // fixed multiple of the text covered.
    std::size_t work = 0;
    std::size_t c = 0;
    for (;;) {
        // Measure on far enough for a whole block of windows, where the
        // text goes on.  The kernel stops where the text known runs short of
        // a block, and the next stretch is measured before it goes on; only
        // the windows at the text's end, or those a kernel that does no
        // blocks left, are looked at one at a time.
        const bool whole_block = measure.reaches(c + m + widest_block - 2);
        const std::size_t known = measure.known();
        scan_result found = with.scan(scan, c, known);
        if (!found.candidate && (!whole_block || found.position == c))
            found = scan_bytes(scan, found.position, known);
        c = found.position;
        if (!found.candidate) {
            if (!whole_block)
                return no_occurrence;
            if (test.passes != nullptr && c >= first_pass_told)
                test.passes(test.context, c);
            continue;
        }
        if (std::memcmp(text + c, pattern, m) == 0 && accepted(test, c))
            return c;
        work += m;
        ++c;
        if (work > 4096 + 4 * m + 2 * c)
            return two_way(measure, text, pattern, m, c, test);
    }
}

std::size_t find_bytes(const unsigned char *text, const unsigned char *pattern, std::size_t m, probe_pair probes,
                       occurrence_test test) noexcept
{
    return find_bytes(text, pattern, m, probes, test, block_scan_kernel());
}

}  // namespace wl
