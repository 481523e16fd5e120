// The platform's answers on Windows.
#include <windows.h>

#include "core/platform.h"

namespace wl {

// The load-time DBCS answer: whether the ANSI code page of the process has
// lead-byte ranges (code page 932 does, 1252 does not).
bool platform_has_dbcs_codepage() noexcept
{
    CPINFO info;
    return GetCPInfo(CP_ACP, &info) && info.LeadByte[0] != 0;
}

// The C runtime's case-blind comparisons fold by the locale, not exactly
// A-Z, so the library settles such strings itself.
bool platform_equal_ignoring_case(const char *, const char *, std::size_t) noexcept { return false; }

}  // namespace wl
