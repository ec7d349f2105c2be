#pragma once
// VANTOR_HOT_PATH marks the few functions that run the per-sample loops. Where the toolchain
// can pick a function version at load time (GCC on x86-64 ELF), each is built twice,
// for AVX2 and for the SSE2 baseline, with everything it calls inlined into it, and the loader
// picks the version the processor supports. The AVX2 version uses the same lane arithmetic in
// the VEX encoding (three operands, broadcast loads), so both give identical results; fused
// multiply-adds stay off (-ffp-contract=off, and AVX2 alone does not enable FMA).

// Not with Clang, which refuses flatten on a multiversioned function, nor under ThreadSanitizer,
// whose instrumented version resolvers would run at load time before its runtime is set up, nor
// under AddressSanitizer, where instrumenting the flattened engine loops twice takes the compiler
// many minutes for one file (the sanitizer builds check memory and behaviour, not speed).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__) &&         \
    !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
#define VANTOR_HOT_PATH __attribute__((target_clones("arch=x86-64-v4", "avx2", "default"), flatten))
#else
#define VANTOR_HOT_PATH
#endif
