#pragma once
// Test-only: arms the fault point of one guarded entry, so that its next call raises a real
// fault of the chosen kind. Lives in the vantor_fault_points library, which only test builds
// of the module link; the shipping module contains no fault points.

#ifdef __cplusplus
extern "C" {
#endif

enum VantorFaultKind {
    kVantorFaultNone = 0,
    kVantorFaultNullWrite = 1,          // store through a null pointer
    kVantorFaultIntegerDivide = 2,      // integer division by zero
    kVantorFaultIllegalInstruction = 3, // an undefined opcode
    kVantorFaultBreakpoint = 4,         // a breakpoint instruction
    kVantorFaultCppException = 5,       // a C++ exception leaving the body
    kVantorFaultStackOverflow = 6,      // unbounded recursion
    kVantorFaultInAllocator = 7,        // an allocation that a test's own allocator faults on
};

// The size of the allocation kVantorFaultInAllocator makes: a test that replaces malloc faults
// inside it on a request of exactly this size, the way heap corruption faults in the allocator.
#define VANTOR_FAULTING_ALLOCATION_BYTES 12345

// The breakpoint instruction kVantorFaultBreakpoint executes, so that a test can compare the
// address a record names with the instruction's own.
extern const unsigned char vantorBreakpointInstruction[];

// The next faultPoint(component) raises `kind`, once; kVantorFaultNone disarms.
void vantorArmFault(const char* component, int kind);

#ifdef __cplusplus
}
#endif
