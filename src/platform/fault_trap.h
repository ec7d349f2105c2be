#pragma once
// Turns a hardware fault raised on the calling thread inside runTrapped() (invalid memory
// access, integer division by zero, illegal instruction, breakpoint, stack overflow) into an
// ordinary return with the fault's code and address, so the caller can log it and carry on.
//
// Linux: synchronous signal handlers (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP) jump back to the
// innermost runTrapped() of the faulting thread. A fault anywhere else is handed to whatever
// handler was installed before ours, so the host's crash handling and debuggers keep working.
//
// Cost on the normal path: one thread-local check and a sigsetjmp that saves registers only
// (no signal mask, hence no system call). The first runTrapped() on a thread sets up that
// thread's alternate signal stack, so a stack overflow can be handled too.
//
// A body abandoned by a fault does not run the destructors of its own frames; code that must
// always be undone (counters, floating-point mode) belongs outside the body.

#include <cstdint>
#include <setjmp.h>
#include <utility>

namespace vantor::platform {

struct TrappedFault {
    uint32_t code = 0;             // Windows-style exception code (0xC0000005 ...); 0: unknown
    const void* address = nullptr; // the faulting instruction
};

struct TrapFrame {
    sigjmp_buf jump;
    TrapFrame* outer; // the enclosing runTrapped() on this thread, if any
};

// What the signal handler needs about the current thread. It lives in static thread-local
// storage and is constant-initialised, so the handler can reach it without allocating.
struct ThreadTrapState {
    TrapFrame* innermost = nullptr;
    bool prepared = false;
    TrappedFault fault{};
    // The floating-point control words of the interrupted code, put back after the jump
    // (the handler itself runs with the system's defaults).
    bool hasFpMode = false;
    uint32_t sseControl = 0;
    uint16_t x87Control = 0;
};

extern constinit thread_local ThreadTrapState threadTrapState
    __attribute__((tls_model("initial-exec")));

// Sets up the calling thread once: alternate signal stack and stack bounds.
void prepareThreadForTraps() noexcept;

// Called right after the jump back from a fault, on the faulting thread.
void resumeAfterFault(ThreadTrapState& state) noexcept;

// Installs the handlers for the process, remembering the ones they replace. Repeated calls
// while ours are installed change nothing.
void installFaultHandlers() noexcept;

// Puts the remembered handlers back where ours are still the installed ones; where another
// handler was installed after ours (and may pass faults on to ours), the chain is left intact.
void restoreFaultHandlers() noexcept;

// Runs body() and returns true, or returns false with `fault` filled in when body() raised a
// hardware fault. Nests: a fault reaches the innermost call on its thread. `body` must not
// throw. Kept out of line so the jump target has a frame of its own.
template <typename Body>
[[gnu::noinline]] bool runTrapped(Body&& body, TrappedFault& fault) noexcept {
    ThreadTrapState& state = threadTrapState;
    if (!state.prepared) [[unlikely]] {
        prepareThreadForTraps();
    }
    TrapFrame frame;
    frame.outer = state.innermost;
    // savemask 0: saving the signal mask would cost a system call per call. The handlers are
    // installed with SA_NODEFER, so the jump leaves no signal blocked.
    if (sigsetjmp(frame.jump, 0) != 0) {
        state.innermost = frame.outer;
        resumeAfterFault(state);
        fault = state.fault;
        return false;
    }
    state.innermost = &frame;
    std::forward<Body>(body)();
    state.innermost = frame.outer;
    return true;
}

} // namespace vantor::platform
