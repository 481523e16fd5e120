// The comparison implementations compiled into this build.
#include "mbstring/compare.h"
#include "mbstring/compare_avx512.h"
#include "mbstring/compare_vector.h"

namespace wl {

namespace {

std::size_t no_equal_prefix(const unsigned char *, const unsigned char *, std::size_t, bool) noexcept { return 0; }

constexpr compare_implementation implementations[] = {
    {"scalar", no_equal_prefix, false},
#if WORDLOOM_VECTOR
    {"vector", equal_prefix_vector, false},
#endif
#if WORDLOOM_AVX512
    // Measuring both strings and comparing them 64 bytes a block beats
    // glibc's strcasecmp, which reads aligned blocks past the terminator
    // and so needs no measuring.
    {"avx512", equal_prefix_avx512, true},
#endif
};

// The implementations this processor runs, widest last, and so the
// exports'.  Chosen once.
std::span<const compare_implementation> runnable() noexcept
{
    std::span<const compare_implementation> all = implementations;
#if WORDLOOM_AVX512
    if (!processor_has_avx512_bytes())
        return all.first(all.size() - 1);
#endif
    return all;
}

}  // namespace

std::span<const compare_implementation> compare_implementations() noexcept
{
    static const std::span<const compare_implementation> chosen = runnable();
    return chosen;
}

}  // namespace wl
