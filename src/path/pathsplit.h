// Where a path name splits into its directory and its file name.
#pragma once

#include <cstddef>

namespace wl {

// The only separator: a backslash standing as a single-byte character.
inline constexpr unsigned char path_separator = 0x5C;
inline constexpr std::size_t no_separator = static_cast<std::size_t>(-1);

// Index of the last separator of path, or no_separator.  The walk uses the
// fixed Shift-JIS lead test in both builds, so the 0x5C trail of a pair
// such as 0x95 0x5C is not a separator; a lead byte just before the
// terminator ends the walk.
std::size_t last_separator(const unsigned char *path) noexcept;

// The first byte after the last separator; 0 when there is none.
inline std::size_t name_start(const unsigned char *path) noexcept
{
    const std::size_t separator = last_separator(path);
    return separator == no_separator ? 0 : separator + 1;
}

// Writes the count bytes at from, and a terminator, to out, then upper-cases
// out with the build's mbstrupr walk.  from must begin on a character
// boundary of its path, so that the walk pairs the same bytes it would pair
// in the whole path.  out may be the path itself.
void copy_upper(unsigned char *out, const unsigned char *from, std::size_t count) noexcept;

}  // namespace wl
