// The pieces of the 7-bit JIS walk that its kernels share with it.
#pragma once

#include <cstdint>

namespace wl {

inline constexpr unsigned char esc = 0x1B;

// Each test looks at a byte only once the bytes before it matched, so none
// reads past a terminator.
inline bool at_run_start(const unsigned char *p) noexcept
{
    return p[0] == esc && p[1] == '$' && (p[2] == '@' || p[2] == 'B');
}

inline bool at_run_end(const unsigned char *p) noexcept
{
    return p[0] == esc && p[1] == '(' && (p[2] == 'J' || p[2] == 'B');
}

inline void put_pair(unsigned char *p, std::uint16_t code) noexcept
{
    p[0] = static_cast<unsigned char>(code >> 8);
    p[1] = static_cast<unsigned char>(code);
}

}  // namespace wl
