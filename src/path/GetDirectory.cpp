#include "wordloom.h"

#include "core/bytes.h"
#include "path/pathsplit.h"

// GetDirectory (ordinal 30)
// Writes the directory part of path, up to and including its last backslash
// that stands as a single-byte character, to dir, upper-cased with the
// build's mbstrupr, with its terminator; the empty string when path holds
// no such backslash.  path is not changed.  No result.  A lead byte just
// before the terminator is never part of the directory.
// Any path length gives the same answer: no private copy limits it.
void GetDirectory(const char *path, char *dir) noexcept
{
    const unsigned char *p = wl::bytes(path);
    wl::copy_upper(wl::bytes(dir), p, wl::name_start(p));
}
