#include "wordloom.h"

#include "convert/euc_to_sjis.h"
#include "core/bytes.h"
#include "core/variant.h"

// euc2sjis (ordinal 32)
// Korean build: neither reads nor writes s and returns it, null included.
// Japanese build: converts the EUC-JP text s to Shift-JIS in place and
// returns s; the length in bytes stays.  A pair that is no JIS X 0208
// character (half-width katakana after 0x8E, a second byte outside
// 0xA1-0xFE) becomes two zero bytes, so the string ends there, though the
// bytes behind it are converted too.  0x8F is kept as it is and the pair
// after it converted as JIS X 0208.  A lead byte before the terminator
// becomes the terminator.
char *euc2sjis(char *s) noexcept
{
    // The Korean build passes the string through unconverted.
    if constexpr (wl::korean_build)
        return s;
    else
        return reinterpret_cast<char *>(wl::euc_to_sjis(wl::bytes(s)));
}
