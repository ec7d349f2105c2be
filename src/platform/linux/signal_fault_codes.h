#pragma once
// Which exception code a synchronous signal stands for in the fault log. The codes are the
// Windows ones, so that logs read the same on every platform.

#include <cstdint>

namespace vantor::platform {

inline constexpr uint32_t kUnknownFaultCode = 0;
inline constexpr uint32_t kDatatypeMisalignment = 0x80000002u;
inline constexpr uint32_t kBreakpoint = 0x80000003u;
inline constexpr uint32_t kSingleStep = 0x80000004u;
inline constexpr uint32_t kAccessViolation = 0xC0000005u;
inline constexpr uint32_t kInPageError = 0xC0000006u;
inline constexpr uint32_t kIllegalInstruction = 0xC000001Du;
inline constexpr uint32_t kFloatDivideByZero = 0xC000008Eu;
inline constexpr uint32_t kFloatInexactResult = 0xC000008Fu;
inline constexpr uint32_t kFloatInvalidOperation = 0xC0000090u;
inline constexpr uint32_t kFloatOverflow = 0xC0000091u;
inline constexpr uint32_t kFloatUnderflow = 0xC0000093u;
inline constexpr uint32_t kIntegerDivideByZero = 0xC0000094u;
inline constexpr uint32_t kIntegerOverflow = 0xC0000095u;
inline constexpr uint32_t kPrivilegedInstruction = 0xC0000096u;
inline constexpr uint32_t kStackOverflow = 0xC00000FDu;

// `signalCode` is the si_code the kernel delivered; `onStackGuard` tells a SIGSEGV that hit the
// faulting thread's stack guard region.
uint32_t faultCodeForSignal(int signal, int signalCode, bool onStackGuard) noexcept;

} // namespace vantor::platform
