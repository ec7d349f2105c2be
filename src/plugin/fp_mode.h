#pragma once
// The processor's floating-point mode for audio work: flush-to-zero and denormals-are-zero keep
// decaying filter tails out of slow denormal arithmetic. The host's own mode is put back on exit.

#include <cstdint>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace vantor {

#if defined(__SSE__) || defined(__x86_64__)
inline constexpr uint32_t kFlushToZeroBit = 1u << 15;
inline constexpr uint32_t kDenormalsAreZeroBit = 1u << 6;

inline uint32_t enterAudioFpMode() {
    const uint32_t saved = _mm_getcsr();
    _mm_setcsr(saved | kFlushToZeroBit | kDenormalsAreZeroBit);
    return saved;
}
inline void restoreFpMode(uint32_t saved) {
    _mm_setcsr(saved);
}
#else
inline uint32_t enterAudioFpMode() {
    return 0;
}
inline void restoreFpMode(uint32_t) {}
#endif

} // namespace vantor
