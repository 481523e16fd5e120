#include <cstring>

#include "wordloom.h"

#include "core/bytes.h"
#include "path/pathsplit.h"

// GetExtension (ordinal 31)
// Writes the text after the last '.' of the file name part of path (see
// GetFilename), upper-cased, with its terminator, to ext; the empty string
// when the name ends in a dot.  ext is left exactly as it was when the name
// holds no dot or begins with one ('.profile' has no extension).  path is
// not changed.  No result.  A lead byte just before the terminator stays in
// the extension unchanged.
// Any name length gives the same answer: no private copy limits it.
void GetExtension(const char *path, char *ext) noexcept
{
    const unsigned char *p = wl::bytes(path);
    const unsigned char *file = p + wl::name_start(p);
    if (file[0] == '.')
        return;
    // Byte searches: a dot stands alone or ends a pair, so the byte after
    // it always begins a character and upper-cases as it would in the name.
    const char *dot = std::strrchr(reinterpret_cast<const char *>(file), '.');
    if (dot == nullptr)
        return;
    wl::copy_upper(wl::bytes(ext), wl::bytes(dot + 1), std::strlen(dot + 1));
}
