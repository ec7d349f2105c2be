#include "platform/fault_trap.h"

#include <malloc.h>
#include <windows.h>

namespace vantor::platform {

namespace {

// Bytes of stack the jump back runs on (it makes no calls).
constexpr std::size_t kLandingBytes = 512;
// Room a Windows x64 callee may use above its return address (the home space), and more.
constexpr std::size_t kLandingTopReserve = 64;

// This side's jump context: one per runTrappedCall(), on its frame. A thread's innermost one is
// in its trap slot; the handler fills in the fault and resumes the thread on landingStack,
// from where the jump returns into runTrappedCall().
struct TrapFrame {
    void* jump[5]; // __builtin_setjmp's buffer: frame pointer, resume address, stack pointer
    TrapFrame* outer;
    TrappedFault fault;
    alignas(16) unsigned char landingStack[kLandingBytes];
};

// A thread-local slot of the system's own (TlsGetValue neither allocates nor locks, unlike the
// compiler's emulated thread_local on this target). Made when the module loads and freed when
// it unloads; the handler is out by then, since every instance let go of it.
struct TrapSlot {
    TrapSlot() noexcept : index(::TlsAlloc()) {}
    ~TrapSlot() {
        if (valid()) {
            ::TlsFree(index);
        }
    }
    TrapSlot(const TrapSlot&) = delete;
    TrapSlot& operator=(const TrapSlot&) = delete;
    bool valid() const { return index != TLS_OUT_OF_INDEXES; }
    DWORD index;
};
const TrapSlot trapSlot;

// Written only by installFaultHandlers and restoreFaultHandlers, whose caller serialises them.
void* handlerHandle = nullptr;

// The exceptions a guard takes: the processor's faults and the system's errors and warnings.
// Left to their own handlers: informational codes (debug output, thread names), codes with the
// customer bit (C++ exceptions of other compilers, the CLR: their throwers catch them), this
// compiler's own C++ exceptions (0x20474343, caught by the guard's catch clause or inside the
// body), and guard-page hits on memory that is not a thread stack (its owner's mechanism).
bool isGuardedFault(DWORD code) {
    constexpr DWORD kSeverityBit = 0x80000000u;
    constexpr DWORD kCustomerBit = 0x20000000u;
    return (code & kSeverityBit) != 0 && (code & kCustomerBit) == 0 &&
           code != STATUS_GUARD_PAGE_VIOLATION;
}

[[noreturn, gnu::noinline]] void landing(TrapFrame* frame) {
    __builtin_longjmp(frame->jump, 1);
}

TrapFrame* innermostFrame() {
    if (!trapSlot.valid()) {
        return nullptr;
    }
    // TlsGetValue clears the thread's last error; the interrupted code keeps its own.
    const DWORD lastError = ::GetLastError();
    auto* frame = static_cast<TrapFrame*>(::TlsGetValue(trapSlot.index));
    ::SetLastError(lastError);
    return frame;
}

LONG CALLBACK onException(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
    TrapFrame* frame = innermostFrame();
    if (frame == nullptr || !isGuardedFault(record->ExceptionCode)) {
        return EXCEPTION_CONTINUE_SEARCH; // not ours: untouched, to the next handler
    }
    frame->fault.code = record->ExceptionCode;
    frame->fault.address = record->ExceptionAddress;
    const DWORD lastError = ::GetLastError();
    ::TlsSetValue(trapSlot.index, frame->outer);
    ::SetLastError(lastError);
    // The thread goes on in landing(frame), on the frame's own landing stack; the body's
    // frames below runTrappedCall() are abandoned. The floating-point state of the faulting
    // code stays in the context, as on Linux.
    CONTEXT* context = pointers->ContextRecord;
    auto top =
        reinterpret_cast<uintptr_t>(frame->landingStack + kLandingBytes - kLandingTopReserve);
    top &= ~uintptr_t{15};
    context->Rsp = top - sizeof(void*); // as right after a call: a return address below
    context->Rip = reinterpret_cast<DWORD64>(&landing);
    context->Rcx = reinterpret_cast<DWORD64>(frame);
    return EXCEPTION_CONTINUE_EXECUTION;
}

} // namespace

// Kept out of line so the jump target has a frame of its own.
[[gnu::noinline]] bool runTrappedCall(TrappedCall call, void* context,
                                      TrappedFault& fault) noexcept {
    if (!trapSlot.valid()) {
        call(context);
        return true;
    }
    TrapFrame frame;
    frame.outer = static_cast<TrapFrame*>(::TlsGetValue(trapSlot.index));
    if (__builtin_setjmp(frame.jump) != 0) {
        // Back from the handler, which already made the enclosing guard the innermost.
        if (frame.fault.code == STATUS_STACK_OVERFLOW) {
            // The overflow used up the guard page; without it the next overflow would end the
            // process. Safe now that the stack pointer is back up here.
            ::_resetstkoflw();
        }
        fault = frame.fault;
        return false;
    }
    ::TlsSetValue(trapSlot.index, &frame);
    call(context);
    ::TlsSetValue(trapSlot.index, frame.outer);
    return true;
}

// First in line, so that a host's own vectored handler does not take our faults first.
void installFaultHandlers() noexcept {
    if (handlerHandle == nullptr) {
        handlerHandle = ::AddVectoredExceptionHandler(1, &onException);
    }
}

void restoreFaultHandlers() noexcept {
    if (handlerHandle != nullptr && ::RemoveVectoredExceptionHandler(handlerHandle) != 0) {
        handlerHandle = nullptr;
    }
}

} // namespace vantor::platform
