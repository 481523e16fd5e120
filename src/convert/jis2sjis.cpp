#include "wordloom.h"

#include "convert/jis_text_to_sjis.h"
#include "core/bytes.h"
#include "core/variant.h"

// jis2sjis (ordinal 33)
// Korean build: neither reads nor writes s and returns it, null included.
// Japanese build: converts the 7-bit JIS text s to Shift-JIS in place and
// returns s, never longer than before.  ESC $ @ and ESC $ B open a run of
// two-byte characters; ESC ( J and ESC ( B close it once at least one pair
// has been read (so a run closed at once swallows the closing sequence as
// a pair); these escapes are removed, any other is copied as ordinary
// bytes.  Inside a run a pair that is no JIS X 0208 code, a line end
// included, becomes two zero bytes.  A run that reaches the terminator
// ends the conversion there; a single byte left of an unfinished pair is
// dropped.  No lead-byte test is made.
char *jis2sjis(char *s) noexcept
{
    // The Korean build passes the string through unconverted.
    if constexpr (wl::korean_build)
        return s;
    else
        return reinterpret_cast<char *>(wl::jis_text_to_sjis(wl::bytes(s)));
}
