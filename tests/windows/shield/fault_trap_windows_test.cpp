// The guard against real faults in its Windows form: the vectored exception handler takes each
// kind of fault on the faulting thread and resumes it in the guard, with the native exception
// code; the stack guard page comes back after an overflow; faults outside any guard, and every
// fault once the last holder let go, reach the next handler untouched.

#include "log_lines.h"
#include "shield/fault_point.h"
#include "shield/host_shield.h"
#include "shield/testing/fault_arming.h"
#include "temp_user_folder.h"
#include "windows_fault_kinds.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

namespace vantor::shield {
namespace {

using vantor::test::kWindowsFaultKinds;
using vantor::test::lines;
using vantor::test::OwnHandler;
using vantor::test::WindowsFaultKind;

constexpr const char* kTestComponent = "TestEntry";
constexpr const char* kOutside = "Outside";
constexpr int kGuardFaultResult = -1;
constexpr int kGuardNormalResult = 1;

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

class FaultTrap : public vantor::test::TempUserFolder {
protected:
    void SetUp() override {
        TempUserFolder::SetUp();
        retainFaultTrap();
    }
    void TearDown() override {
        releaseFaultTrap();
        TempUserFolder::TearDown();
    }
    std::vector<std::string> loggedCodes() { return lines(readFile(logFile()), "  Exception: "); }
};

class EveryKind : public FaultTrap, public ::testing::WithParamInterface<WindowsFaultKind> {};

TEST_P(EveryKind, IsContainedLoggedWithItsNativeCodeAndTheThreadCarriesOn) {
    const WindowsFaultKind kind = GetParam();
    EXPECT_EQ(guardedFault(kind.kind), kGuardFaultResult);
    EXPECT_EQ(guardedFault(kVantorFaultNone), kGuardNormalResult);
    EXPECT_EQ(loggedCodes(), std::vector<std::string>{kind.codeText});
    EXPECT_EQ(lines(readFile(logFile()), "  Component: "),
              std::vector<std::string>{kTestComponent});
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryKind, ::testing::ValuesIn(kWindowsFaultKinds),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FaultTrap, TheAddressIsTheFaultingInstruction) {
    EXPECT_EQ(guardedFault(kVantorFaultBreakpoint), kGuardFaultResult);
    char expected[32];
    std::snprintf(
        expected, sizeof expected, "0x%016llX",
        static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(vantorBreakpointInstruction)));
    EXPECT_EQ(lines(readFile(logFile()), "  Address:   "), std::vector<std::string>{expected});
}

TEST_F(FaultTrap, ResultsAndExceptionsCaughtInsideHealthyBodiesPassThrough) {
    EXPECT_EQ(shieldGuard(
                  kTestComponent, [] { return 7; }, [] { return kGuardFaultResult; }),
              7);
    // A C++ exception raised and caught inside the body is the body's business.
    const int caught = shieldGuard(
        kTestComponent,
        [] {
            try {
                throw std::runtime_error("inside");
            } catch (const std::exception&) {
                return 3;
            }
        },
        [] { return kGuardFaultResult; });
    EXPECT_EQ(caught, 3);
    EXPECT_FALSE(std::filesystem::exists(logFile()));
}

TEST_F(FaultTrap, NestedGuardsContainAFaultInTheInnermost) {
    int innerResult = 0;
    const int outer = shieldGuard(
        "Outer",
        [&] {
            innerResult = guardedFault(kVantorFaultNullWrite, "Inner");
            // The outer guard is the innermost again: a fault here is its own.
            return guardedFault(kVantorFaultNone, "Inner") + 10;
        },
        [] { return kGuardFaultResult; });
    EXPECT_EQ(innerResult, kGuardFaultResult);
    EXPECT_EQ(outer, kGuardNormalResult + 10);
    EXPECT_EQ(guardedFault(kVantorFaultIntegerDivide, "Second"), kGuardFaultResult);
    EXPECT_EQ(lines(readFile(logFile()), "  Component: "),
              (std::vector<std::string>{"Inner", "Second"}));
}

TEST_F(FaultTrap, StackOverflowIsCaughtAgainAndAgainOnTheSameThread) {
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(guardedFault(kVantorFaultStackOverflow), kGuardFaultResult) << round;
    }
    EXPECT_EQ(loggedCodes(), std::vector<std::string>(3, "0xC00000FD (STACK_OVERFLOW)"));
}

TEST_F(FaultTrap, StackOverflowOnAnotherThreadTwice) {
    std::vector<int> results;
    std::thread worker([&] {
        results.push_back(guardedFault(kVantorFaultStackOverflow));
        results.push_back(guardedFault(kVantorFaultStackOverflow));
        results.push_back(guardedFault(kVantorFaultNone));
    });
    worker.join();
    EXPECT_EQ(results,
              (std::vector<int>{kGuardFaultResult, kGuardFaultResult, kGuardNormalResult}));
}

TEST_F(FaultTrap, FaultOutsideAnyGuardReachesTheNextHandlerUntouched) {
    const OwnHandler own;
    OwnHandler::seen() = 0;
    vantorArmFault(kOutside, kVantorFaultIllegalInstruction);
    faultPoint(kOutside);
    EXPECT_EQ(OwnHandler::seen(), 1);
    EXPECT_EQ(OwnHandler::lastCode(), 0xC000001Du);
    EXPECT_FALSE(std::filesystem::exists(logFile()));
}

TEST_F(FaultTrap, LastReleaseRemovesTheHandler) {
    const OwnHandler own;
    OwnHandler::seen() = 0;
    retainFaultTrap(); // a second holder: still installed after one release
    releaseFaultTrap();
    EXPECT_EQ(guardedFault(kVantorFaultIllegalInstruction), kGuardFaultResult);
    EXPECT_EQ(OwnHandler::seen(), 0);

    releaseFaultTrap(); // the last holder
    // Now even a fault inside a guard goes past us, to the test's handler, which skips it.
    EXPECT_EQ(guardedFault(kVantorFaultIllegalInstruction), kGuardNormalResult);
    EXPECT_EQ(OwnHandler::seen(), 1);
    retainFaultTrap(); // for TearDown
    EXPECT_EQ(loggedCodes().size(), 1u);
}

} // namespace
} // namespace vantor::shield
