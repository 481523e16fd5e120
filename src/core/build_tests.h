// The lead and trail tests of the build's own walks: the gated tests in
// the Korean build, the fixed Shift-JIS tests in the Japanese build.
#pragma once

#include "core/charstep.h"
#include "core/variant.h"

namespace wl {

inline constexpr lead_test build_lead_test = korean_build ? lead_test::gated : lead_test::sjis;

inline bool build_is_lead(unsigned char b) noexcept { return is_lead<build_lead_test>(b); }

inline bool build_is_trail(unsigned char b) noexcept
{
    if constexpr (korean_build)
        return dbcs_is_trail(b);
    else
        return sjis_is_trail(b);
}

}  // namespace wl
