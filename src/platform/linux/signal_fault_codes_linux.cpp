#include "platform/linux/signal_fault_codes.h"

#include <csignal>

namespace vantor::platform {

namespace {

uint32_t floatingPointCode(int signalCode) {
    switch (signalCode) {
    case FPE_INTDIV:
        return kIntegerDivideByZero;
    case FPE_INTOVF:
        return kIntegerOverflow;
    case FPE_FLTDIV:
        return kFloatDivideByZero;
    case FPE_FLTOVF:
        return kFloatOverflow;
    case FPE_FLTUND:
        return kFloatUnderflow;
    case FPE_FLTRES:
        return kFloatInexactResult;
    case FPE_FLTINV:
        return kFloatInvalidOperation;
    default:
        return kUnknownFaultCode;
    }
}

uint32_t trapCode(int signalCode) {
    switch (signalCode) {
    case TRAP_BRKPT:
    // An int3 instruction on x86 arrives as a kernel-sent SIGTRAP rather than TRAP_BRKPT.
    case SI_KERNEL:
        return kBreakpoint;
    case TRAP_TRACE:
        return kSingleStep;
    default:
        return kUnknownFaultCode;
    }
}

} // namespace

uint32_t faultCodeForSignal(int signal, int signalCode, bool onStackGuard) noexcept {
    switch (signal) {
    case SIGSEGV:
        return onStackGuard ? kStackOverflow : kAccessViolation;
    case SIGBUS:
        return signalCode == BUS_ADRALN ? kDatatypeMisalignment : kInPageError;
    case SIGILL:
        return signalCode == ILL_PRVOPC ? kPrivilegedInstruction : kIllegalInstruction;
    case SIGFPE:
        return floatingPointCode(signalCode);
    case SIGTRAP:
        return trapCode(signalCode);
    default:
        return kUnknownFaultCode;
    }
}

} // namespace vantor::platform
