#include "wordloom.h"

#include "core/bytes.h"
#include "search/boyer_moore.h"

// bminitialize2 (ordinal 19)
// Prepares slot 2 for bmstrstr2 with the bytes of pattern, replacing
// whatever the slot held; slot 1 is not touched.  No result.  The
// pattern is taken byte by byte: a lead byte before the terminator is one
// more byte of it.  Stateful: callers of slot 2 take turns.
void bminitialize2(const char *pattern) noexcept { wl::bm_prepare(wl::bm_slot2, wl::bytes(pattern)); }
