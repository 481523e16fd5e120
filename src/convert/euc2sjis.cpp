#include "wordloom.h"

// euc2sjis (ordinal 32)
// Korean build: neither reads nor writes s and returns it, null included.
char *euc2sjis(char *s) noexcept
{
    return s;
}
