#pragma once
// The floating-point control words a host expects to find unchanged after every call into a
// plug-in: the SSE control bits (rounding, flush-to-zero, denormals-are-zero, exception masks) and
// the x87 control word. The sticky exception flags are not part of the contract.

#include <cstdint>

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace vantor::stress {

struct FpControl {
    uint32_t sse = 0;
    uint16_t x87 = 0;

    bool operator==(const FpControl&) const = default;
};

#if defined(__x86_64__)
inline constexpr uint32_t kSseFlagBits = 0x3F;  // sticky exception flags
inline constexpr uint32_t kSseDefault = 0x1F80; // all exceptions masked, round to nearest
inline constexpr uint32_t kSseFlushToZero = 1u << 15;
inline constexpr uint32_t kSseDenormalsAreZero = 1u << 6;
inline constexpr uint32_t kSseRoundTowardZero = 3u << 13;

inline FpControl readFpControl() {
    uint16_t x87 = 0;
    asm volatile("fnstcw %0" : "=m"(x87));
    return {_mm_getcsr() & ~kSseFlagBits, x87};
}

inline void setSseControl(uint32_t control) {
    _mm_setcsr(control);
}
#else
inline constexpr uint32_t kSseDefault = 0;
inline constexpr uint32_t kSseFlushToZero = 0;
inline constexpr uint32_t kSseDenormalsAreZero = 0;
inline constexpr uint32_t kSseRoundTowardZero = 0;
inline FpControl readFpControl() {
    return {};
}
inline void setSseControl(uint32_t) {}
#endif

} // namespace vantor::stress
