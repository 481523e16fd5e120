// The processor's answer to which vector instructions it runs, and the
// cap the environment puts on the kernels.
#include "core/kernels.h"

#include <cstdlib>
#include <cstring>

#include "core/simd.h"

namespace wl {

namespace {

#if WORDLOOM_AVX2
bool processor_has_avx2() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("pclmul") &&
           __builtin_cpu_supports("popcnt");
}
#endif

#if WORDLOOM_AVX512
// The compiler's answers include whether the system saves the 512-bit
// registers.
bool processor_has_avx512_bytes() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
           __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("pclmul") &&
           __builtin_cpu_supports("popcnt");
}
#endif

isa ask_processor() noexcept
{
#if WORDLOOM_AVX2
    if (!processor_has_avx2())
        return isa::sse2;
#if WORDLOOM_AVX512
    // The AVX-512 entries may use AVX2 kernels for part of their work.
    if (processor_has_avx512_bytes())
        return isa::avx512;
#endif
    return isa::avx2;
#elif WORDLOOM_SSE2
    return isa::sse2;
#else
    return isa::scalar;
#endif
}

constexpr isa levels[] = {isa::scalar, isa::sse2, isa::avx2, isa::avx512};

}  // namespace

const char *isa_name(isa level) noexcept
{
    switch (level) {
    case isa::scalar:
        return "scalar";
    case isa::sse2:
        return "sse2";
    case isa::avx2:
        return "avx2";
    case isa::avx512:
        return "avx512";
    }
    return "scalar";
}

isa kernel_cap(const char *value) noexcept
{
    if (value != nullptr)
        for (const isa level : levels)
            if (std::strcmp(value, isa_name(level)) == 0)
                return level;
    return isa::avx512;
}

// Both answers are asked from static initialisers too, which may run
// before the compiler's start-up code has read the processor's features;
// each is worked out on first use and kept.
isa processor_level() noexcept
{
    static const isa level = ask_processor();
    return level;
}

isa kernel_level() noexcept
{
    static const isa level = [] {
        const isa cap = kernel_cap(std::getenv("WORDLOOM_KERNELS"));
        return cap < processor_level() ? cap : processor_level();
    }();
    return level;
}

}  // namespace wl
