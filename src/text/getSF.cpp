#include "wordloom.h"

#include "core/bytes.h"
#include "text/sentence.h"

// getSF (ordinal 15)
// Changes nothing.  Returns a pointer into s: to the earliest sentence mark
// that mode allows, or to the terminator when there is none.  Every mode:
// a question mark; an exclamation mark, but only when s holds no question
// mark at all; a comma with a double quote right before or after it.
// Mode 0 adds a period followed by a double quote; mode 1 adds any period
// not two bytes after another period, and the separator " | " (pointing at
// its first space).  The bytes before s count as none of these.
// A lead byte just before the terminator is a plain byte here: no mark
// byte can be part of a double-byte character.
char *getSF(int mode, const char *s) noexcept
{
    const unsigned char *const text = wl::bytes(s);
    return const_cast<char *>(reinterpret_cast<const char *>(wl::sentence_end(mode, text, text)));
}
