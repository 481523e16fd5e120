// The processor's answer to which vector instructions it runs.
#include "core/simd.h"

#if WORDLOOM_AVX2_DISPATCH

namespace wl {

bool processor_has_avx2() noexcept
{
    // Asked from static initialisers too, which may run before the
    // compiler's own start-up code has read the processor's features.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

}  // namespace wl

#endif
