#include "wordloom.h"

// jis2sjis (ordinal 33)
// Korean build: neither reads nor writes s and returns it, null included.
char *jis2sjis(char *s) noexcept
{
    return s;
}
