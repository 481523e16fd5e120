// What the library asks of the platform at load.
#pragma once

namespace wl {

// Does the current code page of the process have double-byte lead-byte
// ranges?  Asked once, while the library loads.
bool platform_has_dbcs_codepage() noexcept;

}  // namespace wl
