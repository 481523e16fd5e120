#include "wordloom.h"

#include "core/bytes.h"
#include "core/position.h"

// is_nth_kanji (ordinal 8)
// Changes nothing.  Returns 0 when the byte at offset n begins a
// double-byte character and 1 otherwise: an inverted yes/no answer.  A lead
// byte just before the terminator counts as the start of a character.
// Negative offsets and offsets at or beyond the terminator give 1.
int is_nth_kanji(int n, const char *s) noexcept
{
    return wl::starts_double_byte_at(n, wl::bytes(s)) ? WORDLOOM_YES : WORDLOOM_NO;
}
