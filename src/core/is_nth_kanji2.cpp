#include "wordloom.h"

#include "core/bytes.h"
#include "core/position.h"

// is_nth_kanji2 (ordinal 9)
// Changes nothing.  Returns 0 when the byte at offset n is the second byte
// of a double-byte character (it must pass the build's trail test) and 1
// otherwise: an inverted yes/no answer.  A lone lead byte before the
// terminator has no second byte.  Offsets outside the string give 1.
int is_nth_kanji2(int n, const char *s) noexcept
{
    return wl::is_second_byte_at(n, wl::bytes(s)) ? WORDLOOM_YES : WORDLOOM_NO;
}
