// The comparison implementations compiled into this build.
#include "mbstring/compare.h"
#include "mbstring/compare_vector.h"

namespace wl {

namespace {

std::size_t no_equal_prefix(const unsigned char *, const unsigned char *, std::size_t, bool) noexcept { return 0; }

constexpr compare_implementation implementations[] = {
    {"scalar", no_equal_prefix},
#if WORDLOOM_VECTOR
    {"vector", equal_prefix_vector},
#endif
};

}  // namespace

std::span<const compare_implementation> compare_implementations() noexcept { return implementations; }

}  // namespace wl
