// The library-wide DBCS flag and the kernel level, and the set-up that
// decides both at load.
#include <cstdint>

#include "core/chartables.h"
#include "core/kernels.h"
#include "core/platform.h"

namespace wl {

std::uint32_t dbcs_enabled = 0;

namespace {

// Runs once when the loader maps the library, before any export can be
// called; neither answer changes afterwards, so readers need no locking.
[[gnu::constructor]] void load_time_setup() noexcept
{
    dbcs_enabled = platform_has_dbcs_codepage() ? 1 : 0;
    kernel_level();
}

}  // namespace
}  // namespace wl
