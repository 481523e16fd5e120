#include <cstring>

#include "wordloom.h"

#include "core/bytes.h"
#include "path/pathsplit.h"

// GetFilename (ordinal 29)
// Writes the file name part of path (everything after the last backslash
// that stands as a single-byte character; the whole path when there is
// none) to name, upper-cased with the build's mbstrupr, with its
// terminator.  path is not changed.  No result.  A lead byte just before the
// terminator stays in the name unchanged.
// The part is taken straight from path, with no private copy, so a path of
// any length gives the same answer.
void GetFilename(const char *path, char *name) noexcept
{
    const unsigned char *p = wl::bytes(path);
    const unsigned char *file = p + wl::name_start(p);
    wl::copy_upper(wl::bytes(name), file, std::strlen(path) - static_cast<std::size_t>(file - p));
}
