#include "search/boyer_moore.h"

#include <algorithm>
#include <cstring>

namespace wl {

bm_slot bm_slot1{};
bm_slot bm_slot2{};

void bm_prepare(bm_slot &slot, const unsigned char *pattern) noexcept
{
    const std::size_t m = std::strlen(reinterpret_cast<const char *>(pattern));
    slot.skip.fill(m);
    // Later occurrences overwrite earlier ones, so each byte keeps the
    // distance from its last occurrence to the pattern's end.
    for (std::size_t k = 0; k < m; ++k)
        slot.skip[pattern[k]] = m - 1 - k;
    slot.length = m;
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
    // Every jump is checked against the end, which is therefore measured
    // before the first one.
    const std::size_t n = std::strlen(reinterpret_cast<const char *>(text));
    std::size_t i = m - 1;
    while (i < n) {
        std::size_t j = m - 1;
        while (text[i] == pattern[j]) {
            if (j == 0)
                return text + i;
            --i;
            --j;
        }
        // m - j puts the window one past where this comparison began; the
        // skip may move it further, to the mismatched byte's last
        // occurrence in the pattern, but never past an occurrence.
        i += std::max(m - j, slot.skip[text[i]]);
    }
    return nullptr;
}

}  // namespace wl
