#pragma once
// Turns a hardware fault raised on the calling thread inside runTrapped() (invalid memory
// access, integer division by zero, illegal instruction, breakpoint, stack overflow) into an
// ordinary return with the fault's code and address, so the caller can log it and carry on.
//
// Each platform keeps its own jump context behind runTrappedCall(); nothing of it shows here.
//
// Linux: synchronous signal handlers (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP) jump back to the
// innermost runTrapped() of the faulting thread (sigsetjmp/siglongjmp). The first runTrapped()
// on a thread sets up that thread's alternate signal stack, so a stack overflow can be handled
// too.
//
// Windows: a vectored exception handler takes the native exception (its code and address) on
// the faulting thread and resumes that thread in the innermost runTrapped(); after a stack
// overflow the thread's stack guard page is restored (_resetstkoflw) before runTrapped()
// returns. Software exceptions (C++ exceptions, debug output, application codes) are left to
// their own handlers.
//
// On both, a fault anywhere else is passed on untouched (to the handler installed before ours,
// or to the next exception handler), so the host's crash handling and debuggers keep working.
//
// Cost on the normal path: one call through a function pointer, a thread-local check and a
// register save (no system call on Linux, one thread-local slot store on Windows).
//
// A body abandoned by a fault does not run the destructors of its own frames; code that must
// always be undone (counters, floating-point mode) belongs outside the body. The floating-point
// control words of the interrupted code are in force again when runTrapped() returns.

#include <cstdint>
#include <memory>
#include <type_traits>

namespace vantor::platform {

struct TrappedFault {
    uint32_t code = 0;             // Windows exception code (0xC0000005 ...); 0: unknown
    const void* address = nullptr; // the faulting instruction
};

// Installs the handlers for the process, remembering what they stand in front of. Repeated calls
// while ours are installed change nothing.
void installFaultHandlers() noexcept;

// Takes ours out again. Linux: the remembered handlers go back where ours are still the
// installed ones; where another handler was installed after ours (and may pass faults on to
// ours), the chain is left intact. Windows: the vectored handler is removed.
void restoreFaultHandlers() noexcept;

using TrappedCall = void (*)(void* context) noexcept;

// Runs call(context) and returns true, or returns false with `fault` filled in when it raised a
// hardware fault. Nests: a fault reaches the innermost call on its thread. `call` must not
// throw.
bool runTrappedCall(TrappedCall call, void* context, TrappedFault& fault) noexcept;

// runTrappedCall() for any callable.
template <typename Body> bool runTrapped(Body&& body, TrappedFault& fault) noexcept {
    using Callable = std::remove_reference_t<Body>;
    Callable* callable = std::addressof(body);
    return runTrappedCall([](void* context) noexcept { (*static_cast<Callable*>(context))(); },
                          const_cast<void*>(static_cast<const void*>(callable)), fault);
}

} // namespace vantor::platform
