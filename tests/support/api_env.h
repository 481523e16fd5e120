// What the export tests expect of the library under test: which build it
// is, and whether the locale CTest chose makes its DBCS flag set.
#pragma once

#include "support/show.h"

namespace test {

#ifndef WORDLOOM_TEST_KOREAN
#define WORDLOOM_TEST_KOREAN 0
#endif

inline constexpr bool korean = WORDLOOM_TEST_KOREAN != 0;
inline constexpr bool japanese = !korean;

// From WORDLOOM_TEST_DBCS, which CTest sets beside the locale.
bool dbcs_on();

// Whether the build's own lead test recognises Shift-JIS lead bytes: the
// Japanese build always, the Korean build only with the DBCS flag set.
inline bool build_sees_lead_bytes() { return japanese || dbcs_on(); }

}  // namespace test
