// The guard against real faults, in a child process per case: each kind of fault is contained
// and the thread carries on; faults outside any guard reach the handler that was there before.

#include "child_process.h"
#include "fault_kinds.h"
#include "log_lines.h"
#include "platform/linux/signal_fault_codes.h"
#include "sanitizer_options.h"
#include "shield/fault_point.h"
#include "shield/host_shield.h"
#include "shield/testing/fault_arming.h"
#include "temp_user_folder.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace vantor::shield {
namespace {

using vantor::test::ChildOutcome;
using vantor::test::describe;
using vantor::test::FaultKindCase;
using vantor::test::kFaultKinds;
using vantor::test::runInChild;

constexpr const char* kTestComponent = "TestEntry";
constexpr const char* kOutside = "Outside";
constexpr int kGuardFaultResult = -1;
constexpr int kGuardNormalResult = 1;
constexpr int kChainedExitCode = 42;
constexpr int kLateChainedExitCode = 43;

void raiseOutsideGuard(int kind) {
    vantorArmFault(kOutside, kind);
    faultPoint(kOutside);
}

int guardedFault(int kind, const char* component = kTestComponent) {
    return shieldGuard(
        component,
        [&] {
            vantorArmFault(component, kind);
            faultPoint(component);
            return kGuardNormalResult;
        },
        [] { return kGuardFaultResult; });
}

using vantor::test::lines;

class FaultTrap : public vantor::test::TempUserFolder {
protected:
    std::vector<std::string> loggedCodes() { return lines(readFile(logFile()), "  Exception: "); }
    std::vector<std::string> loggedComponents() {
        return lines(readFile(logFile()), "  Component: ");
    }
};

TEST(SignalFaultCodes, MapsEachSignalAndCode) {
    using namespace vantor::platform;
    const struct {
        int signal;
        int code;
        bool onStackGuard;
        uint32_t expected;
    } cases[] = {
        {SIGSEGV, SEGV_MAPERR, false, kAccessViolation},
        {SIGSEGV, SEGV_ACCERR, false, kAccessViolation},
        {SIGSEGV, SI_KERNEL, false, kAccessViolation},
        {SIGSEGV, SEGV_MAPERR, true, kStackOverflow},
        {SIGBUS, BUS_ADRALN, false, kDatatypeMisalignment},
        {SIGBUS, BUS_ADRERR, false, kInPageError},
        {SIGBUS, BUS_OBJERR, false, kInPageError},
        {SIGILL, ILL_ILLOPN, false, kIllegalInstruction},
        {SIGILL, ILL_ILLOPC, false, kIllegalInstruction},
        {SIGILL, ILL_PRVOPC, false, kPrivilegedInstruction},
        {SIGFPE, FPE_INTDIV, false, kIntegerDivideByZero},
        {SIGFPE, FPE_INTOVF, false, kIntegerOverflow},
        {SIGFPE, FPE_FLTDIV, false, kFloatDivideByZero},
        {SIGFPE, FPE_FLTOVF, false, kFloatOverflow},
        {SIGFPE, FPE_FLTUND, false, kFloatUnderflow},
        {SIGFPE, FPE_FLTRES, false, kFloatInexactResult},
        {SIGFPE, FPE_FLTINV, false, kFloatInvalidOperation},
        {SIGFPE, FPE_FLTSUB, false, kUnknownFaultCode},
        {SIGTRAP, TRAP_BRKPT, false, kBreakpoint},
        {SIGTRAP, SI_KERNEL, false, kBreakpoint},
        {SIGTRAP, TRAP_TRACE, false, kSingleStep},
        {SIGTRAP, TRAP_HWBKPT, false, kUnknownFaultCode},
        {SIGABRT, SI_KERNEL, false, kUnknownFaultCode},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(faultCodeForSignal(entry.signal, entry.code, entry.onStackGuard), entry.expected)
            << "signal " << entry.signal << " code " << entry.code;
    }
}

TEST_F(FaultTrap, EveryKindIsContainedAndTheThreadCarriesOn) {
    const ChildOutcome outcome = runInChild([] {
        retainFaultTrap();
        std::string failures;
        for (const FaultKindCase& entry : kFaultKinds) {
            if (guardedFault(entry.kind) != kGuardFaultResult) {
                failures += std::string("no fault result for ") + entry.name + "; ";
            }
            if (guardedFault(kVantorFaultNone) != kGuardNormalResult) {
                failures += std::string("guard broken after ") + entry.name + "; ";
            }
        }
        releaseFaultTrap();
        return failures;
    });
    ASSERT_TRUE(outcome.clean()) << describe(outcome);

    std::vector<std::string> expected;
    for (const FaultKindCase& entry : kFaultKinds) {
        expected.push_back(entry.codeText);
    }
    EXPECT_EQ(loggedCodes(), expected);
    EXPECT_EQ(loggedComponents(), std::vector<std::string>(expected.size(), kTestComponent));
    const std::vector<std::string> addresses = lines(readFile(logFile()), "  Address:   ");
    ASSERT_EQ(addresses.size(), std::size(kFaultKinds));
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        // A hardware fault names its instruction; a C++ exception has no address.
        EXPECT_EQ(addresses[i] == "0x0000000000000000", kFaultKinds[i].signal == 0)
            << kFaultKinds[i].name << " " << addresses[i];
    }
    // The trap leaves the program counter past the breakpoint; the record names the
    // breakpoint itself.
    char breakpoint[32];
    std::snprintf(
        breakpoint, sizeof breakpoint, "0x%016llX",
        static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(vantorBreakpointInstruction)));
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        if (kFaultKinds[i].kind == kVantorFaultBreakpoint) {
            EXPECT_EQ(addresses[i], breakpoint);
        }
    }
}

TEST_F(FaultTrap, ResultsAndExceptionsOfHealthyBodiesPassThrough) {
    retainFaultTrap();
    auto owned = shieldGuard(
        kTestComponent, [] { return std::make_unique<int>(7); },
        [] { return std::unique_ptr<int>(); });
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(*owned, 7);
    int sideEffect = 0;
    shieldGuard(
        kTestComponent, [&] { sideEffect = 3; }, [] {});
    EXPECT_EQ(sideEffect, 3);
    // A C++ exception is caught without a jump, in this very process.
    EXPECT_EQ(guardedFault(kVantorFaultCppException), kGuardFaultResult);
    releaseFaultTrap();
    EXPECT_EQ(loggedCodes(), std::vector<std::string>{"0xE06D7363 (CPP_EXCEPTION)"});
}

TEST_F(FaultTrap, NestedGuardsContainAFaultInTheInnermost) {
    const ChildOutcome outcome = runInChild([] {
        retainFaultTrap();
        const int outer = shieldGuard(
            "Outer",
            [] {
                const int inner = guardedFault(kVantorFaultNullWrite, "Inner");
                return inner == kGuardFaultResult ? 10 : 0;
            },
            [] { return kGuardFaultResult; });
        // After the inner frame is gone, a fault in the outer body reaches the outer guard.
        const int outerFault = shieldGuard(
            "Outer",
            [] {
                guardedFault(kVantorFaultNone, "Inner");
                raiseOutsideGuard(kVantorFaultIntegerDivide);
                return 0;
            },
            [] { return kGuardFaultResult; });
        releaseFaultTrap();
        std::string failures;
        if (outer != 10) {
            failures += "outer body did not continue after the inner fault; ";
        }
        if (outerFault != kGuardFaultResult) {
            failures += "outer guard missed a fault after the inner guard returned; ";
        }
        return failures;
    });
    ASSERT_TRUE(outcome.clean()) << describe(outcome);
    EXPECT_EQ(loggedComponents(), (std::vector<std::string>{"Inner", "Outer"}));
}

#if defined(__x86_64__)
uint32_t readSseControl() {
    return __builtin_ia32_stmxcsr();
}
uint16_t readX87Control() {
    uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    return control;
}
void writeX87Control(uint16_t control) {
    asm volatile("fldcw %0" : : "m"(control));
}

TEST_F(FaultTrap, FloatingPointModeOfTheCallerSurvivesAFault) {
    const ChildOutcome outcome = runInChild([] {
        retainFaultTrap();
        // Flush-to-zero, denormals-are-zero and round toward zero: nothing a fresh signal
        // handler would have.
        constexpr uint32_t kHostSse = 0x1F80u | 0x8000u | 0x0040u | 0x6000u;
        constexpr uint16_t kHostX87 = 0x027F; // double precision instead of extended
        __builtin_ia32_ldmxcsr(kHostSse);
        writeX87Control(kHostX87);
        guardedFault(kVantorFaultNullWrite);
        const uint32_t sse = readSseControl() & ~0x3Fu; // exception flags may be set
        const uint16_t x87 = readX87Control();
        releaseFaultTrap();
        std::string failures;
        if (sse != kHostSse) {
            failures += "SSE control word lost: " + std::to_string(sse) + "; ";
        }
        if (x87 != kHostX87) {
            failures += "x87 control word lost: " + std::to_string(x87) + "; ";
        }
        return failures;
    });
    EXPECT_TRUE(outcome.clean()) << describe(outcome);
}
#endif

void* overflowTwice(void* failures) {
    auto* report = static_cast<std::string*>(failures);
    for (int round = 0; round < 2; ++round) {
        if (guardedFault(kVantorFaultStackOverflow) != kGuardFaultResult) {
            *report += "overflow " + std::to_string(round) + " not contained; ";
        }
    }
    return nullptr;
}

TEST_F(FaultTrap, StackOverflowIsCaughtTwiceOnThreadsOfAnyStackSize) {
    constexpr std::size_t kSmallStack = 256 * 1024;
    constexpr std::size_t kLargeStack = 8 * 1024 * 1024;
    const ChildOutcome outcome = runInChild([&] {
        retainFaultTrap();
        std::string failures;
        for (const std::size_t stackBytes : {kSmallStack, kLargeStack}) {
            pthread_attr_t attributes;
            pthread_attr_init(&attributes);
            pthread_attr_setstacksize(&attributes, stackBytes);
            pthread_t thread;
            if (pthread_create(&thread, &attributes, &overflowTwice, &failures) != 0) {
                failures += "no thread; ";
            } else {
                pthread_join(thread, nullptr);
            }
            pthread_attr_destroy(&attributes);
        }
        releaseFaultTrap();
        return failures;
    });
    ASSERT_TRUE(outcome.clean()) << describe(outcome);
    EXPECT_EQ(loggedCodes(), std::vector<std::string>(4, "0xC00000FD (STACK_OVERFLOW)"));
}

TEST_F(FaultTrap, SignalSentByAProcessIsNotTakenForAFault) {
    const ChildOutcome outcome = runInChild([] {
        retainFaultTrap();
        shieldGuard(
            kTestComponent, [] { ::raise(SIGSEGV); }, [] {});
        return std::string("a sent SIGSEGV was swallowed by the guard");
    });
    EXPECT_FALSE(outcome.exited) << describe(outcome);
    EXPECT_EQ(outcome.signal, SIGSEGV);
    EXPECT_FALSE(std::filesystem::exists(logFile()));
}

void exitChained(int, siginfo_t*, void*) {
    ::_exit(kChainedExitCode);
}

struct sigaction installTestHandler(int signal, void (*handler)(int, siginfo_t*, void*)) {
    struct sigaction action {};
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    ::sigaction(signal, &action, &previous);
    return previous;
}

TEST_F(FaultTrap, FaultOutsideAnyGuardReachesThePreviousHandler) {
    for (const FaultKindCase& entry : kFaultKinds) {
        if (entry.signal == 0 || entry.kind == kVantorFaultStackOverflow) {
            continue; // not a signal; or the test's handler has no signal stack to run on
        }
        const ChildOutcome outcome = runInChild([&] {
            installTestHandler(entry.signal, &exitChained);
            retainFaultTrap();
            guardedFault(entry.kind); // contained
            raiseOutsideGuard(entry.kind);
            return std::string("fault outside the guard came back");
        });
        EXPECT_TRUE(outcome.exited && outcome.exitCode == kChainedExitCode)
            << entry.name << ": " << describe(outcome);
    }
}

TEST_F(FaultTrap, FaultOutsideAnyGuardEndsTheProcessAsWithoutUs) {
    for (const FaultKindCase& entry : kFaultKinds) {
        if (entry.signal == 0) {
            continue;
        }
        const ChildOutcome outcome = runInChild([&] {
            retainFaultTrap();
            raiseOutsideGuard(entry.kind);
            return std::string("fault outside the guard came back");
        });
        EXPECT_FALSE(outcome.exited) << entry.name << ": " << describe(outcome);
        EXPECT_EQ(outcome.signal, entry.signal) << entry.name;
    }
}

struct sigaction lateHandlersPrevious;

void chainToPrevious(int signal, siginfo_t* info, void* context) {
    if (lateHandlersPrevious.sa_flags & SA_SIGINFO) {
        lateHandlersPrevious.sa_sigaction(signal, info, context);
    }
    ::_exit(kLateChainedExitCode);
}

bool installedHandlerIs(int signal, void (*handler)(int, siginfo_t*, void*)) {
    struct sigaction current {};
    ::sigaction(signal, nullptr, &current);
    return (current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == handler;
}

TEST_F(FaultTrap, LastReleasePutsThePreviousHandlersBack) {
    const ChildOutcome outcome = runInChild([] {
        std::string failures;
        installTestHandler(SIGSEGV, &exitChained);
        retainFaultTrap();
        retainFaultTrap();
        releaseFaultTrap();
        if (installedHandlerIs(SIGSEGV, &exitChained)) {
            failures += "handlers removed while still held; ";
        }
        if (guardedFault(kVantorFaultNullWrite) != kGuardFaultResult) {
            failures += "guard lost while still held; ";
        }
        releaseFaultTrap();
        if (!installedHandlerIs(SIGSEGV, &exitChained)) {
            failures += "previous handler not back after the last release; ";
        }
        return failures;
    });
    EXPECT_TRUE(outcome.clean()) << describe(outcome);
}

TEST_F(FaultTrap, HandlerInstalledAfterOursKeepsItsChainAfterRelease) {
    const ChildOutcome outcome = runInChild([] {
        installTestHandler(SIGSEGV, &exitChained);
        retainFaultTrap();
        lateHandlersPrevious = installTestHandler(SIGSEGV, &chainToPrevious);
        releaseFaultTrap();
        if (!installedHandlerIs(SIGSEGV, &chainToPrevious)) {
            return std::string("the later handler was replaced");
        }
        // Ours must still pass the fault on to the first handler.
        raiseOutsideGuard(kVantorFaultNullWrite);
        return std::string("fault outside the guard came back");
    });
    EXPECT_TRUE(outcome.exited && outcome.exitCode == kChainedExitCode) << describe(outcome);
}

} // namespace
} // namespace vantor::shield
