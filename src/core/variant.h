// The build variant, fixed when the library is compiled.
#pragma once

#ifdef WORDLOOM_VARIANT_FREE
#error "this source depends on the build variant: list it under wordloom_variant_sources in its sources.cmake"
#endif

namespace wl {

enum class build_variant { korean, japanese };

#if defined(WORDLOOM_VARIANT_KOREAN) == defined(WORDLOOM_VARIANT_JAPANESE)
#error "compile with exactly one of WORDLOOM_VARIANT_KOREAN and WORDLOOM_VARIANT_JAPANESE"
#endif

#if defined(WORDLOOM_VARIANT_KOREAN)
inline constexpr build_variant variant = build_variant::korean;
#else
inline constexpr build_variant variant = build_variant::japanese;
#endif

inline constexpr bool korean_build = variant == build_variant::korean;
inline constexpr bool japanese_build = variant == build_variant::japanese;

// Where an algorithm differs between the builds, it reads its differences
// from one constant row of named rules, chosen here once.
template <typename Rules>
constexpr Rules for_build(const Rules &korean, const Rules &japanese) noexcept
{
    return korean_build ? korean : japanese;
}

}  // namespace wl
