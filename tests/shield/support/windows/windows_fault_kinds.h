#pragma once
// Every kind of fault the fault points can raise, with the native exception code Windows
// raises for it and the code text its log record must carry.

#include "shield/testing/fault_arming.h"

#include <cstdint>
#include <ostream>
#include <windows.h>

namespace vantor::test {

struct WindowsFaultKind {
    int kind;
    const char* name;
    uint32_t code; // the native exception code; for the C++ exception, the one the record names
    const char* codeText;
};

inline constexpr WindowsFaultKind kWindowsFaultKinds[] = {
    {kVantorFaultNullWrite, "NullWrite", 0xC0000005u, "0xC0000005 (EXCEPTION_ACCESS_VIOLATION)"},
    {kVantorFaultIntegerDivide, "IntegerDivide", 0xC0000094u, "0xC0000094 (INT_DIVIDE_BY_ZERO)"},
    {kVantorFaultIllegalInstruction, "IllegalInstruction", 0xC000001Du,
     "0xC000001D (ILLEGAL_INSTRUCTION)"},
    {kVantorFaultBreakpoint, "Breakpoint", 0x80000003u, "0x80000003 (BREAKPOINT)"},
    {kVantorFaultCppException, "CppException", 0xE06D7363u, "0xE06D7363 (CPP_EXCEPTION)"},
    {kVantorFaultStackOverflow, "StackOverflow", 0xC00000FDu, "0xC00000FD (STACK_OVERFLOW)"},
};

inline void PrintTo(const WindowsFaultKind& kind, std::ostream* out) {
    *out << kind.name;
}

// The test's own vectored handler, last in line: it sees what the shield's handler passed on.
// It takes illegal instructions (ud2, two bytes) and skips them, counting each.
class OwnHandler {
public:
    OwnHandler() { handle = ::AddVectoredExceptionHandler(0, &OwnHandler::onException); }
    ~OwnHandler() { ::RemoveVectoredExceptionHandler(handle); }
    OwnHandler(const OwnHandler&) = delete;
    OwnHandler& operator=(const OwnHandler&) = delete;

    static int& seen() {
        static int count = 0;
        return count;
    }
    static uint32_t& lastCode() {
        static uint32_t code = 0;
        return code;
    }

private:
    static LONG CALLBACK onException(EXCEPTION_POINTERS* pointers) {
        if (pointers->ExceptionRecord->ExceptionCode != 0xC000001Du) {
            return EXCEPTION_CONTINUE_SEARCH;
        }
        ++seen();
        lastCode() = pointers->ExceptionRecord->ExceptionCode;
        pointers->ContextRecord->Rip += 2; // past the ud2
        return EXCEPTION_CONTINUE_EXECUTION;
    }
    void* handle = nullptr;
};

} // namespace vantor::test
