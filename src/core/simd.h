// Which SIMD kernels the library compiles: those the target has, unless it
// is configured without any (WORDLOOM_SIMD=OFF), where the scalar code does
// all the work.
#pragma once

#if defined(__SSE2__) && !defined(WORDLOOM_NO_SIMD)
#define WORDLOOM_SSE2 1
#else
#define WORDLOOM_SSE2 0
#endif
