// Which SIMD kernels the library compiles: those the target has, unless it
// is configured without any (WORDLOOM_SIMD=OFF), where the scalar code does
// all the work.
#pragma once

#if defined(__SSE2__) && !defined(WORDLOOM_NO_SIMD)
#define WORDLOOM_SSE2 1
#else
#define WORDLOOM_SSE2 0
#endif

// Kernels written with the compiler's generic 16-byte vectors, which it
// maps to SSE2, NEON or plain code as the target allows.
#if defined(__GNUC__) && !defined(WORDLOOM_NO_SIMD)
#define WORDLOOM_VECTOR 1
#else
#define WORDLOOM_VECTOR 0
#endif

// x86 processors are asked at run time whether they have AVX2; kernels for
// it are compiled for that instruction set alone and called only where the
// answer is yes.
#if defined(__GNUC__) && defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#define WORDLOOM_AVX2_DISPATCH 1
#define WORDLOOM_TARGET_AVX2 __attribute__((target("avx2")))

namespace wl {

// Whether this processor runs AVX2 instructions; asked once.
bool processor_has_avx2() noexcept;

}  // namespace wl
#else
#define WORDLOOM_AVX2_DISPATCH 0
#endif

#if WORDLOOM_SSE2 && WORDLOOM_AVX2_DISPATCH
#define WORDLOOM_AVX2 1
#else
#define WORDLOOM_AVX2 0
#endif

// 64-bit x86 processors are asked the same for AVX-512 with its byte
// instructions (BW, VBMI, VBMI2), together with BMI2 and carry-less
// multiplication, which the kernels for it use on their 64-bit masks.
#if WORDLOOM_AVX2 && defined(__x86_64__)
#define WORDLOOM_AVX512 1
#define WORDLOOM_TARGET_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,pclmul,popcnt")))

namespace wl {

// Whether this processor runs all of those; asked once.
bool processor_has_avx512_bytes() noexcept;

}  // namespace wl
#else
#define WORDLOOM_AVX512 0
#endif
