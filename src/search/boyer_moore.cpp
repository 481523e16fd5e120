#include "search/boyer_moore.h"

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
    slot.probes = m >= 2 ? choose_probes(pattern, m) : probe_pair{0, 0};
}

// Every shift of the bad-character rule stops short of the leftmost
// occurrence, so the search gives the leftmost occurrence of the pattern's
// bytes; any search that finds that occurrence gives the same answer.  The
// byte search finds it with a filter over whole blocks of positions, and
// in linear time whatever the text.
const unsigned char *bm_search(const bm_slot &slot, const unsigned char *text, const unsigned char *pattern) noexcept
{
    const std::size_t m = slot.length;
    // Nothing to compare: the empty pattern occurs at the start, as it does
    // for the library's other searches.
    if (m == 0)
        return text;
    // A pattern shorter than the slot's length would be read past its end;
    // a NUL inside the first m bytes never equals a text byte, so no
    // occurrence exists.
    if (strnlen(reinterpret_cast<const char *>(pattern), m) < m)
        return nullptr;
    // A single byte has no second byte to filter by; the C library finds
    // it.  The byte goes in as a char: some C libraries compare it with the
    // text's (signed) chars without converting, and miss bytes from 0x80 up.
    if (m == 1)
        return reinterpret_cast<const unsigned char *>(
            std::strchr(reinterpret_cast<const char *>(text), static_cast<char>(pattern[0])));
    const std::size_t found = find_bytes(text, pattern, m, slot.probes);
    return found == no_occurrence ? nullptr : text + found;
}

}  // namespace wl
