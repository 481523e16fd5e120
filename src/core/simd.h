// Which vector kernels the library compiles: the one switch every
// instruction-set test goes through.  A build configured without kernels
// (WORDLOOM_SIMD=OFF defines WORDLOOM_NO_SIMD) compiles none, so its
// scalar code does all the work.
#pragma once

// SSE2 kernels, where the target has SSE2 (every x86-64 processor does).
#if defined(__SSE2__) && !defined(WORDLOOM_NO_SIMD)
#define WORDLOOM_SSE2 1
#else
#define WORDLOOM_SSE2 0
#endif

// AVX2 kernels, compiled for that instruction set with the target
// attribute and called only where the processor says it runs AVX2, with
// the bit instructions every processor with AVX2 has (BMI1, carry-less
// multiplication, popcount) for their masks.
#if WORDLOOM_SSE2 && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define WORDLOOM_AVX2 1
#define WORDLOOM_TARGET_AVX2 __attribute__((target("avx2,bmi,pclmul,popcnt")))
#else
#define WORDLOOM_AVX2 0
#endif

// AVX-512 kernels on 64-bit x86: the byte instructions (BW, VBMI, VBMI2)
// together with BMI1, BMI2 and carry-less multiplication, which the
// kernels use on their 64-bit masks: BMI1's and-not keeps the mask
// arithmetic in general registers.
#if WORDLOOM_AVX2 && defined(__x86_64__)
#define WORDLOOM_AVX512 1
#define WORDLOOM_TARGET_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi,bmi2,pclmul,popcnt")))
#else
#define WORDLOOM_AVX512 0
#endif
