#include "wordloom.h"

#include "core/variant.h"

// CwExType (ordinal 1)
// Changes nothing.  Returns the build's type code: 3 in the Korean build,
// 0 in the Japanese build.
int CwExType(void) noexcept { return wl::korean_build ? WORDLOOM_EXTYPE_KOREAN : WORDLOOM_EXTYPE_JAPANESE; }
