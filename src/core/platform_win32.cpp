// The load-time DBCS answer on Windows: whether the ANSI code page of the
// process has lead-byte ranges (code page 932 does, 1252 does not).
#include <windows.h>

#include "core/platform.h"

namespace wl {

bool platform_has_dbcs_codepage() noexcept
{
    CPINFO info;
    return GetCPInfo(CP_ACP, &info) && info.LeadByte[0] != 0;
}

}  // namespace wl
