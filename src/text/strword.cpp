#include "wordloom.h"

#include "core/bytes.h"
#include "text/words.h"

// strword (ordinal 13), stateful: callers take turns, and gettoken moves
// the same position.
// Splits s into words, one a call: s starts a new sequence, null goes on
// with the last one.  Changes s: the delimiter after each word becomes NUL.
// Returns the next word (a pointer into s), a pointer to the terminator
// when only delimiters were left, or null when no word is left.
// Korean build with the DBCS flag set: each double-byte character comes
// back as a word of its own in a library buffer that the next call
// overwrites; word bytes directly before one come back first, as their own
// word, and the character's lead byte in s is cut to NUL like a delimiter.
// An empty non-null s goes on with the last sequence (Korean build) or
// returns null and keeps the position (Japanese build).
// A lead byte just before the terminator: Korean build (flag set), a word
// of its own holding just that byte; Japanese build, the last byte of the
// word.  Nothing past the terminator is read.
char *strword(char *s) noexcept { return reinterpret_cast<char *>(wl::split_next_word(wl::bytes(s)).word); }
