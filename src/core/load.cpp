// The library-wide DBCS flag and the set-up that decides it at load.
#include <cstdint>

#include "core/chartables.h"
#include "core/platform.h"

namespace wl {

std::uint32_t dbcs_enabled = 0;

namespace {

// Runs once when the loader maps the library, before any export can be
// called; the flag never changes afterwards, so readers need no locking.
[[gnu::constructor]] void load_time_setup() noexcept { dbcs_enabled = platform_has_dbcs_codepage() ? 1 : 0; }

}  // namespace
}  // namespace wl
