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

#if WORDLOOM_AVX512
bool processor_has_avx512_bytes() noexcept
{
    static const bool has = [] {
        __builtin_cpu_init();
        // The compiler's answers include whether the system saves the
        // 512-bit registers.
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
               __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("popcnt");
    }();
    return has;
}
#endif

}  // namespace wl

#endif
