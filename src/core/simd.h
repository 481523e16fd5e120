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
