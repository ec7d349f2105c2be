// The fault point placed at the start of every guarded body in test builds, and the arming
// hook tests reach through the test module.

#include "shield/fault_point.h"

#include "shield/testing/fault_arming.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace vantor::shield {

namespace {

constexpr std::size_t kComponentCapacity = 64;
// Large enough frames that the recursion reaches the end of any thread's stack quickly.
constexpr std::size_t kRecursionFrameBytes = 4096;

std::atomic<int> armedKind{kVantorFaultNone};
char armedComponent[kComponentCapacity];

// Kept in memory so the compiler can neither see the null pointer nor the zero divisor.
int* volatile nullTarget = nullptr;
volatile int zeroDivisor = 0;
volatile int dividend = 1;
volatile int recursionEnd = -1;

[[gnu::noinline]] void writeThroughNull() {
    *nullTarget = 1;
}

[[gnu::noinline]] int divideByZero() {
    return dividend / zeroDivisor;
}

[[gnu::noinline]] void illegalInstruction() {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("ud2");
#else
    __builtin_trap();
#endif
}

// The label marks the instruction for the tests; one copy of the function only, so it is never
// inlined (nor cloned, which would define the label twice).
#if defined(__GNUC__) && !defined(__clang__)
#define VANTOR_SINGLE_COPY gnu::noinline, gnu::noclone
#else
#define VANTOR_SINGLE_COPY gnu::noinline
#endif

[[VANTOR_SINGLE_COPY]] void breakpoint() {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile(".globl vantorBreakpointInstruction\n"
                 "vantorBreakpointInstruction:\n\t"
                 "int3");
#elif defined(__aarch64__)
    asm volatile(".globl vantorBreakpointInstruction\n"
                 "vantorBreakpointInstruction:\n\t"
                 "brk #0");
#else
    __builtin_trap();
#endif
}

// Kept in memory so that the compiler cannot drop the allocation as unused.
void* volatile allocation = nullptr;
volatile std::size_t faultingAllocationBytes = VANTOR_FAULTING_ALLOCATION_BYTES;

void allocateFaulting() {
    allocation = std::malloc(faultingAllocationBytes);
    std::free(allocation);
    allocation = nullptr;
}

[[gnu::noinline]] int descend(int depth) {
    volatile char frame[kRecursionFrameBytes];
    frame[0] = static_cast<char>(depth);
    if (depth == recursionEnd) {
        return frame[0];
    }
    return descend(depth + 1) + frame[0];
}

volatile int sink = 0;

void raiseFault(int kind) {
    switch (kind) {
    case kVantorFaultNullWrite:
        writeThroughNull();
        break;
    case kVantorFaultIntegerDivide:
        sink = divideByZero();
        break;
    case kVantorFaultIllegalInstruction:
        illegalInstruction();
        break;
    case kVantorFaultBreakpoint:
        breakpoint();
        break;
    case kVantorFaultCppException:
        throw std::runtime_error("armed fault point");
    case kVantorFaultStackOverflow:
        sink = descend(0);
        break;
    case kVantorFaultInAllocator:
        allocateFaulting();
        break;
    default:
        break;
    }
}

} // namespace

void faultPoint(const char* component) {
    int kind = armedKind.load(std::memory_order_acquire);
    if (kind == kVantorFaultNone || component == nullptr ||
        std::strncmp(component, armedComponent, kComponentCapacity) != 0) {
        return;
    }
    // One shot: the entry works normally again from its next call.
    if (!armedKind.compare_exchange_strong(kind, kVantorFaultNone, std::memory_order_acq_rel)) {
        return;
    }
    raiseFault(kind);
}

} // namespace vantor::shield

extern "C" __attribute__((visibility("default"))) void vantorArmFault(const char* component,
                                                                      int kind) {
    using namespace vantor::shield;
    armedKind.store(kVantorFaultNone, std::memory_order_release);
    if (component == nullptr || kind == kVantorFaultNone) {
        return;
    }
    std::strncpy(armedComponent, component, kComponentCapacity - 1);
    armedComponent[kComponentCapacity - 1] = '\0';
    armedKind.store(kind, std::memory_order_release);
}
