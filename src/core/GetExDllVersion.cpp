#include "wordloom.h"

#include "core/variant.h"

// GetExDllVersion (ordinal 2)
// Changes nothing.  Returns the build's version number: 6 in the Korean
// build, 3 in the Japanese build.
int GetExDllVersion(void) noexcept
{
    return wl::korean_build ? WORDLOOM_DLL_VERSION_KOREAN : WORDLOOM_DLL_VERSION_JAPANESE;
}
