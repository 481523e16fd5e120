#include "wordloom.h"

// mbstrconv (ordinal 7)
// Neither reads nor writes s; returns s, null included.
char *mbstrconv(char *s) noexcept { return s; }
