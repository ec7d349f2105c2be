#pragma once
// VANTOR_HOT_PATH marks the few functions that run the per-sample loops. Where the toolchain
// can pick a function version at load time (GCC on x86-64 ELF), each is built three times, for
// AVX-512 (x86-64-v4), for AVX2 and for the SSE2 baseline, with everything it calls inlined into
// it, and the loader picks the best version the processor supports. The wider versions use the
// same lane arithmetic in the VEX and EVEX encodings (three operands, broadcast loads, and with
// AVX-512 twice the vector registers, so that the engine loops' constants and filter states
// stay in registers instead of spilling), so all give identical results: fused multiply-adds
// stay off (-ffp-contract=off; x86-64-v4 has them, but nothing asks for one).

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
