#include <cstring>

#include "wordloom.h"

#include "core/variant.h"

// GetLanguage (ordinal 3)
// Writes the build's language name into buffer: "Korean" and its NUL (7
// bytes) in the Korean build, a single NUL in the Japanese build.  Nothing
// else of the buffer is touched.  No result.
void GetLanguage(char *buffer) noexcept
{
    static_assert(sizeof "Korean" == WORDLOOM_LANGUAGE_SIZE);
    if constexpr (wl::korean_build)
        std::memcpy(buffer, "Korean", sizeof "Korean");
    else
        buffer[0] = '\0';
}
