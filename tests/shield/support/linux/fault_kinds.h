#pragma once
// Every kind of fault the fault points can raise, with the signal it is on Linux and the code
// text its log record must carry.

#include "shield/testing/fault_arming.h"

#include <csignal>
#include <ostream>

namespace vantor::test {

struct FaultKindCase {
    int kind;
    const char* name;
    int signal; // 0: not a signal (C++ exception)
    const char* codeText;
};

inline constexpr FaultKindCase kFaultKinds[] = {
    {kVantorFaultNullWrite, "NullWrite", SIGSEGV, "0xC0000005 (EXCEPTION_ACCESS_VIOLATION)"},
    {kVantorFaultIntegerDivide, "IntegerDivide", SIGFPE, "0xC0000094 (INT_DIVIDE_BY_ZERO)"},
    {kVantorFaultIllegalInstruction, "IllegalInstruction", SIGILL,
     "0xC000001D (ILLEGAL_INSTRUCTION)"},
    {kVantorFaultBreakpoint, "Breakpoint", SIGTRAP, "0x80000003 (BREAKPOINT)"},
    {kVantorFaultCppException, "CppException", 0, "0xE06D7363 (CPP_EXCEPTION)"},
    {kVantorFaultStackOverflow, "StackOverflow", SIGSEGV, "0xC00000FD (STACK_OVERFLOW)"},
};

inline void PrintTo(const FaultKindCase& kind, std::ostream* out) {
    *out << kind.name;
}

} // namespace vantor::test
