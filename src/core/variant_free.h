// Included ahead of every source that is compiled once for all builds.
// Such code must read nothing of the build variant, so the names that
// choose it are poisoned here: a source that reaches core/variant.h, or
// tests a variant macro itself, fails to compile instead of quietly
// taking one build's side in every library.
#pragma once

#define WORDLOOM_VARIANT_FREE 1
#pragma GCC poison WORDLOOM_VARIANT_KOREAN WORDLOOM_VARIANT_JAPANESE
