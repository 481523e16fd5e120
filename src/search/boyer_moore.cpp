#include "search/boyer_moore.h"

#include <algorithm>
#include <cstring>

namespace wl {

bm_slot bm_slot1{};
bm_slot bm_slot2{};

namespace {

constexpr std::size_t max_pair_skip = 255;

// The text is measured ahead of the search a stretch at a time, so that a
// jump never lands past the terminator and a match near the start costs no
// measure of the whole text; a stretch is small enough to be read again
// from the first-level cache.
constexpr std::size_t stretch = 16 * 1024;

class measured_text {
public:
    explicit measured_text(const unsigned char *text) noexcept : text_(text) {}

    // The bytes before this index are all inside the text.
    std::size_t known() const noexcept { return known_; }

    // Whether byte index lies before the terminator; measures on if needed.
    bool reaches(std::size_t index) noexcept
    {
        while (index >= known_ && !ended_) {
            const std::size_t want = std::max(index + 1 - known_, stretch);
            const std::size_t got = strnlen(reinterpret_cast<const char *>(text_ + known_), want);
            known_ += got;
            ended_ = got < want;
        }
        return index < known_;
    }

private:
    const unsigned char *text_;
    std::size_t known_ = 0;
    bool ended_ = false;
};

}  // namespace

void bm_prepare(bm_slot &slot, const unsigned char *pattern) noexcept
{
    const std::size_t m = std::strlen(reinterpret_cast<const char *>(pattern));
    slot.skip.fill(m);
    // Later occurrences overwrite earlier ones, so each byte keeps the
    // distance from its last occurrence to the pattern's end.
    for (std::size_t k = 0; k < m; ++k)
        slot.skip[pattern[k]] = m - 1 - k;
    slot.length = m;

    // The same for pairs of bytes, ending at k from 1 to m - 2: a pair that
    // ends nowhere there lets the window move by m - 1, which leaves its
    // last byte under the pattern's first.  Pairs too far from the end for
    // the cap need not be entered.
    if (m < 2)
        return;
    const std::size_t last = m - 1;
    slot.pair_skip.fill(static_cast<std::uint8_t>(std::min(last, max_pair_skip)));
    for (std::size_t k = last > max_pair_skip ? last - max_pair_skip : 1; k < last; ++k)
        slot.pair_skip[bm_pair_hash(pattern[k - 1], pattern[k])] = static_cast<std::uint8_t>(last - k);
    const std::size_t end_bucket = bm_pair_hash(pattern[last - 1], pattern[last]);
    slot.pair_retry = slot.pair_skip[end_bucket];
    slot.pair_skip[end_bucket] = 0;
}

const unsigned char *bm_search(const bm_slot &slot, const unsigned char *text,
                               const unsigned char *pattern) noexcept
{
    const std::size_t m = slot.length;
    // Nothing to compare: the empty pattern occurs at the start, as it does
    // for the library's other searches.
    if (m == 0)
        return text;
    // The comparison starts at the pattern's last byte, so a pattern shorter
    // than the slot's length would be read past its end; a NUL inside the
    // first m bytes never equals a text byte, so no occurrence exists.
    if (strnlen(reinterpret_cast<const char *>(pattern), m) < m)
        return nullptr;
    // A single byte has no pair to skip by; the C library finds it.  The
    // byte goes in as a char: some C libraries compare it with the text's
    // (signed) chars without converting, and miss bytes from 0x80 up.
    if (m == 1)
        return reinterpret_cast<const unsigned char *>(
            std::strchr(reinterpret_cast<const char *>(text), static_cast<char>(pattern[0])));

    const std::size_t last = m - 1;
    const std::size_t full_move = std::min(last, max_pair_skip);
    measured_text measure(text);
    // end is the text offset under the pattern's last byte.
    for (std::size_t end = last;;) {
        // Skip: move the window while its last two bytes cannot end an
        // occurrence, as far as the text is known to reach.  Most pairs
        // occur nowhere in the pattern and give the full move, which is
        // added as the constant it is, so the next pair's address does
        // not wait for this pair's table entry.
        for (;;) {
            if (!measure.reaches(end))
                return nullptr;
            const std::size_t known = measure.known();
            while (end < known) {
                const std::size_t move = slot.pair_skip[bm_pair_hash(text[end - 1], text[end])];
                if (move == full_move)
                    end += full_move;
                else if (move != 0)
                    end += move;
                else
                    break;
            }
            if (end < known)
                break;
        }
        // Compare every byte, from the last, as Boyer and Moore do; the
        // mismatched byte's own shift may move the window further than the
        // pair's.
        std::size_t i = end;
        std::size_t j = last;
        while (text[i] == pattern[j]) {
            if (j == 0)
                return text + i;
            --i;
            --j;
        }
        const std::size_t matched = last - j;
        const std::size_t bad_character = slot.skip[text[i]] > matched ? slot.skip[text[i]] - matched : 1;
        end += std::max(bad_character, slot.pair_retry);
    }
}

}  // namespace wl
