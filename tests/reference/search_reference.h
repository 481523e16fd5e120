// Literal byte searches, written for obviousness rather than speed, that
// the Boyer-Moore search is checked against.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace reference {

// The leftmost place where every byte of pattern equals the text's byte,
// trying each start in turn; the empty pattern matches at the start.
// Reads no text byte past the terminator: a start's bytes are read only
// while they keep matching non-NUL pattern bytes.
inline const char *find_bytes(const char *text, const char *pattern)
{
    for (const char *start = text;; ++start) {
        std::size_t k = 0;
        while (pattern[k] != '\0' && start[k] == pattern[k])
            ++k;
        if (pattern[k] == '\0')
            return start;
        if (*start == '\0')
            return nullptr;
    }
}

// The bad-character shift by its definition: for each byte value, the
// distance from its last occurrence in pattern to the pattern's last
// byte, found by looking back from the end; the whole length for a byte
// that does not occur.
inline std::array<std::size_t, 256> bad_character_shifts(std::string_view pattern)
{
    std::array<std::size_t, 256> shifts{};
    for (std::size_t value = 0; value < 256; ++value) {
        shifts[value] = pattern.size();
        for (std::size_t back = 0; back < pattern.size(); ++back) {
            if (static_cast<unsigned char>(pattern[pattern.size() - 1 - back]) == value) {
                shifts[value] = back;
                break;
            }
        }
    }
    return shifts;
}

}  // namespace reference
