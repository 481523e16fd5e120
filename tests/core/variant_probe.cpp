// Compiled, never linked, by the variant-free tests: a source that reads
// the build variant, in the way that PROBE_<way> chooses.
#if defined(PROBE_header)
#include "core/variant.h"
#elif defined(PROBE_macro)
#ifdef WORDLOOM_VARIANT_KOREAN
#endif
#endif
