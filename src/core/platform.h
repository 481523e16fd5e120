// What the library asks of the platform.
#pragma once

#include <cstddef>

namespace wl {

// Does the current code page of the process have double-byte lead-byte
// ranges?  Asked once, while the library loads.
bool platform_has_dbcs_codepage() noexcept;

// Whether the C library finds a and b equal with exactly A-Z taken as a-z,
// within limit bytes (no_limit for none); false when they differ or where
// it cannot tell.  Only equality is used: the value of a difference is the
// library's own.
bool platform_equal_ignoring_case(const char *a, const char *b, std::size_t limit) noexcept;

}  // namespace wl
