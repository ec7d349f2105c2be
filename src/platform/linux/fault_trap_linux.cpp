#include "platform/fault_trap.h"
#include "platform/linux/signal_fault_codes.h"

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <iterator>
#include <new>
#include <pthread.h>
#include <setjmp.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

namespace vantor::platform {

namespace {

// This side's jump context: one per runTrappedCall(), on its frame.
struct TrapFrame {
    sigjmp_buf jump;
    TrapFrame* outer; // the enclosing runTrappedCall() on this thread, if any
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

constinit thread_local ThreadTrapState threadTrapState __attribute__((tls_model("initial-exec")));

constexpr int kTrappedSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};
constexpr std::size_t kTrappedSignalCount = std::size(kTrappedSignals);

// Room for the handler, the kernel's signal frame (large with wide vector registers) and the
// jump; far more than the handler needs.
constexpr std::size_t kAlternateStackBytes = 64 * 1024;
// A stack overflow faults on the guard region right below the stack pointer: a push or call just
// under it, or a store into a frame that was just reserved above it. A SIGSEGV within this
// window of the interrupted stack pointer counts as an overflow; everything the window covers
// above the pointer is live stack, so nothing else can fault there.
constexpr uintptr_t kStackOverflowBelow = 4096;
constexpr uintptr_t kStackOverflowAbove = 64 * 1024;

struct HandlerSlot {
    struct sigaction previous {};
    bool installed = false;
};

// Written only by installFaultHandlers and restoreFaultHandlers, whose caller serialises them;
// read by the handler. `previous` is never cleared, because a handler installed after ours may
// still pass faults on to ours after we stepped out.
HandlerSlot handlerSlots[kTrappedSignalCount];

HandlerSlot* slotFor(int signal) {
    for (std::size_t i = 0; i < kTrappedSignalCount; ++i) {
        if (kTrappedSignals[i] == signal) {
            return &handlerSlots[i];
        }
    }
    return nullptr;
}

const void* programCounter(const ucontext_t* context) {
#if defined(__x86_64__)
    return reinterpret_cast<const void*>(context->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<const void*>(context->uc_mcontext.pc);
#else
    (void)context;
    return nullptr;
#endif
}

// A breakpoint trap is delivered with the program counter already past the instruction; the
// record names the instruction that trapped. Only the breakpoint opcodes are stepped back over,
// so a trap raised some other way keeps the address the kernel gave.
const void* faultingInstruction(int signal, const siginfo_t* info, const ucontext_t* context) {
    const void* pc = programCounter(context);
#if defined(__x86_64__) || defined(__i386__)
    const bool breakpointTrap =
        signal == SIGTRAP && (info->si_code == SI_KERNEL || info->si_code == TRAP_BRKPT);
    if (breakpointTrap && pc != nullptr) {
        // The bytes just executed: readable, as they were fetched a moment ago.
        const auto* next = static_cast<const unsigned char*>(pc);
        constexpr unsigned char kInt3 = 0xCC;
        constexpr unsigned char kIntImmediate = 0xCD;
        constexpr unsigned char kBreakpointVector = 0x03;
        if (next[-1] == kInt3) {
            return next - 1;
        }
        if (next[-2] == kIntImmediate && next[-1] == kBreakpointVector) {
            return next - 2;
        }
    }
#else
    (void)signal;
    (void)info;
#endif
    return pc;
}

void saveFloatingPointMode(const ucontext_t* context, ThreadTrapState& state) {
#if defined(__x86_64__)
    const auto* fp = context->uc_mcontext.fpregs;
    state.hasFpMode = fp != nullptr;
    if (fp != nullptr) {
        state.sseControl = fp->mxcsr;
        state.x87Control = fp->cwd;
    }
#else
    (void)context;
    state.hasFpMode = false;
#endif
}

uintptr_t stackPointer(const ucontext_t* context) {
#if defined(__x86_64__)
    return static_cast<uintptr_t>(context->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
    return static_cast<uintptr_t>(context->uc_mcontext.sp);
#else
    (void)context;
    return 0;
#endif
}

bool hitsStackGuard(const ucontext_t* context, uintptr_t address) {
    const uintptr_t sp = stackPointer(context);
    if (sp == 0) {
        return false;
    }
    const uintptr_t lowest = sp > kStackOverflowBelow ? sp - kStackOverflowBelow : 0;
    return address >= lowest && address - lowest < kStackOverflowBelow + kStackOverflowAbove;
}

void onFaultSignal(int signal, siginfo_t* info, void* context);

bool isOurs(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == &onFaultSignal;
}

// A fault we do not handle goes where it would have gone without us.
void passOn(int signal, siginfo_t* info, void* context) {
    const HandlerSlot* slot = slotFor(signal);
    if (slot == nullptr) {
        return;
    }
    const struct sigaction& previous = slot->previous;
    if ((previous.sa_flags & SA_SIGINFO) != 0) {
        if (previous.sa_sigaction != nullptr) {
            previous.sa_sigaction(signal, info, context);
        }
        return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
        return;
    }
    // A hardware fault happens again when the handler returns; a breakpoint or a signal sent
    // by a process does not.
    const bool recurs = info != nullptr && info->si_code > 0 && signal != SIGTRAP;
    if (previous.sa_handler == SIG_IGN && !recurs) {
        return;
    }
    // Default action (the kernel also applies it to an ignored hardware fault): the process
    // ends as it would have without us, with the original signal and, for a fault, the
    // original faulting context in its core dump.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    if (!recurs) {
        ::raise(signal);
    }
}

void onFaultSignal(int signal, siginfo_t* info, void* context) {
    ThreadTrapState& state = threadTrapState;
    TrapFrame* frame = state.innermost;
    // Only faults raised by the kernel for this thread's own instruction are ours; a signal
    // sent by a process (si_code <= 0) is not a fault of the guarded body.
    if (frame == nullptr || info == nullptr || info->si_code <= 0) {
        passOn(signal, info, context);
        return;
    }
    const auto* machine = static_cast<const ucontext_t*>(context);
    const uintptr_t address = reinterpret_cast<uintptr_t>(info->si_addr);
    state.fault.code = faultCodeForSignal(signal, info->si_code,
                                          signal == SIGSEGV && hitsStackGuard(machine, address));
    state.fault.address = faultingInstruction(signal, info, machine);
    saveFloatingPointMode(machine, state);
    state.innermost = frame->outer;
    siglongjmp(frame->jump, 1);
}

std::size_t alternateStackBytes(std::size_t page) {
    std::size_t bytes = kAlternateStackBytes;
#ifdef _SC_SIGSTKSZ
    // The kernel's signal frame grows with the processor's register file.
    const long suggested = ::sysconf(_SC_SIGSTKSZ);
    if (suggested > 0) {
        bytes = std::max(bytes, 4 * static_cast<std::size_t>(suggested));
    }
#endif
    return (bytes + page - 1) / page * page;
}

// Where a thread's alternate signal stack lies; kept at the top of its own mapping, above the
// part the kernel uses.
struct AlternateStack {
    void* mapping;
    std::size_t mappingBytes;
    void* usable;
};

// Runs when a thread that got one of our signal stacks ends.
void releaseAlternateStack(void* value) {
    const AlternateStack stack = *static_cast<const AlternateStack*>(value);
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && current.ss_sp == stack.usable) {
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
    }
    ::munmap(stack.mapping, stack.mappingBytes);
}

// A thread-specific key releases each thread's stack at its end. Unlike a thread_local with a
// destructor, setting it on a host thread (possibly the audio thread) allocates nothing. Made
// when the module loads; the module is never unloaded, so the key is never deleted.
struct AlternateStackKey {
    AlternateStackKey() noexcept {
        valid = ::pthread_key_create(&key, &releaseAlternateStack) == 0;
    }
    pthread_key_t key{};
    bool valid = false;
};
const AlternateStackKey alternateStackKey;

void createAlternateStack() {
    if (!alternateStackKey.valid) {
        return; // a stack that could never be released is not worth leaking per thread
    }
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const std::size_t page = pageSize > 0 ? static_cast<std::size_t>(pageSize) : 4096;
    const std::size_t usableBytes = alternateStackBytes(page);
    // One inaccessible page below, so that overrunning the signal stack faults instead of
    // writing over a neighbouring mapping; one page above for the bookkeeping.
    const std::size_t mappingBytes = page + usableBytes + page;
    void* region = ::mmap(nullptr, mappingBytes, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (region == MAP_FAILED) {
        return;
    }
    ::mprotect(region, page, PROT_NONE);
    char* usable = static_cast<char*>(region) + page;
    auto* record = new (usable + usableBytes) AlternateStack{region, mappingBytes, usable};
    stack_t stack{};
    stack.ss_sp = usable;
    stack.ss_size = usableBytes;
    if (::sigaltstack(&stack, nullptr) != 0 ||
        ::pthread_setspecific(alternateStackKey.key, record) != 0) {
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
        ::munmap(region, mappingBytes);
    }
}

// Sets up the calling thread once: alternate signal stack and stack bounds.
void prepareThreadForTraps() noexcept {
    ThreadTrapState& state = threadTrapState;
    // Once per thread, even if a step below fails: the guard then still catches every fault
    // except a stack overflow, and the normal path stays free of system calls.
    state.prepared = true;
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) {
        // The host gave this thread a signal stack of its own; ours would replace it.
        return;
    }
    createAlternateStack();
}

// Called right after the jump back from a fault, on the faulting thread.
void resumeAfterFault(ThreadTrapState& state) noexcept {
    if (!state.hasFpMode) {
        return;
    }
#if defined(__x86_64__)
    __builtin_ia32_ldmxcsr(state.sseControl);
    const uint16_t control = state.x87Control;
    asm volatile("fldcw %0" : : "m"(control));
#endif
}

} // namespace

// Kept out of line so the jump target has a frame of its own.
[[gnu::noinline]] bool runTrappedCall(TrappedCall call, void* context,
                                      TrappedFault& fault) noexcept {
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
    call(context);
    state.innermost = frame.outer;
    return true;
}

void installFaultHandlers() noexcept {
    for (std::size_t i = 0; i < kTrappedSignalCount; ++i) {
        HandlerSlot& slot = handlerSlots[i];
        if (slot.installed) {
            continue;
        }
        struct sigaction current {};
        if (::sigaction(kTrappedSignals[i], nullptr, &current) != 0) {
            continue;
        }
        if (isOurs(current)) {
            slot.installed = true;
            continue;
        }
        // Known before ours goes live, so a fault elsewhere in between is passed on correctly.
        slot.previous = current;
        struct sigaction ours {};
        ours.sa_sigaction = &onFaultSignal;
        // SA_ONSTACK: a stack overflow leaves no stack to run on. SA_NODEFER: the jump out of
        // the handler does not restore the signal mask, so the signal must not be blocked.
        ours.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
        sigemptyset(&ours.sa_mask);
        struct sigaction replaced {};
        if (::sigaction(kTrappedSignals[i], &ours, &replaced) == 0) {
            slot.previous = replaced;
            slot.installed = true;
        }
    }
}

void restoreFaultHandlers() noexcept {
    for (std::size_t i = 0; i < kTrappedSignalCount; ++i) {
        HandlerSlot& slot = handlerSlots[i];
        if (!slot.installed) {
            continue;
        }
        struct sigaction current {};
        if (::sigaction(kTrappedSignals[i], nullptr, &current) != 0 || !isOurs(current)) {
            // Someone installed a handler after ours and may pass faults on to ours: taking
            // ours out would break that chain. This module stays mapped, so ours stays valid.
            continue;
        }
        if (::sigaction(kTrappedSignals[i], &slot.previous, nullptr) == 0) {
            slot.installed = false;
        }
    }
}

} // namespace vantor::platform
