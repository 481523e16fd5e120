#include "wordloom.h"

#include "core/bytes.h"
#include "search/boyer_moore.h"

// bminitialize (ordinal 18)
// Prepares slot 1 for bmstrstr with the bytes of pattern, replacing
// whatever the slot held; slot 2 is not touched.  No result.  The
// pattern is taken byte by byte: a lead byte before the terminator is one
// more byte of it.  Stateful: callers of slot 1 take turns.
void bminitialize(const char *pattern) noexcept { wl::bm_prepare(wl::bm_slot1, wl::bytes(pattern)); }
