// The record path under a counting allocator: from the fault to the guard's fault result,
// nothing is allocated, for every kind of hardware fault and whatever state the log folder is
// in. Each case runs in a child, so that the handlers it installs and the faults it raises stay
// there.

#include "child_process.h"
#include "fault_kinds.h"
#include "log_lines.h"
#include "shield/fault_point.h"
#include "shield/host_shield.h"
#include "temp_user_folder.h"
#include "test_allocator.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace vantor::test {
namespace {

enum class LogFolder { Missing, HoldsALog, NoUserFolder };

struct LogFolderCase {
    LogFolder state;
    const char* name;
    std::size_t records; // in the log afterwards
};

constexpr LogFolderCase kLogFolders[] = {
    {LogFolder::Missing, "first record creates the folders", 1},
    {LogFolder::HoldsALog, "record appended to an existing log", 2},
    {LogFolder::NoUserFolder, "no per-user folder", 0},
};

// What the guarded body returns when the fault point did not fault.
constexpr std::size_t kNoFault = static_cast<std::size_t>(-1);

using RecordAllocations = TempUserFolder;

TEST_F(RecordAllocations, NothingIsAllocatedBetweenTheFaultAndTheFaultResult) {
    const std::string existingRecord =
        "[2024-01-01 00:00:00] [VANTOR HOST SHIELD ACTIVE]\n  Component: Dispatcher\n\n";
    for (const LogFolderCase& folder : kLogFolders) {
        for (const FaultKindCase& kind : kFaultKinds) {
            if (kind.signal == 0) {
                continue; // throwing a C++ exception allocates the exception itself
            }
            SCOPED_TRACE(std::string(folder.name) + ", " + kind.name);
            std::filesystem::remove_all(makerFolder());
            if (folder.state == LogFolder::HoldsALog) {
                writeFile(logFile(), existingRecord);
            }
            const ChildOutcome outcome = runInChild(
                [&] {
                    if (folder.state == LogFolder::NoUserFolder) {
                        removeUserFolder();
                    }
                    // As every instance does at construction.
                    shield::retainFaultTrap();
                    vantorArmFault(shield::kComponentDispatcher, kind.kind);
                    const std::size_t allocations = shield::shieldGuard(
                        shield::kComponentDispatcher,
                        [] {
                            allocator::startCounting();
                            shield::faultPoint(shield::kComponentDispatcher);
                            allocator::stopCounting();
                            return kNoFault;
                        },
                        [] { return allocator::stopCounting(); });
                    std::printf("[ figure   ] %s, %s: %zu allocations on the record path\n",
                                folder.name, kind.name, allocations);
                    std::fflush(stdout);
                    if (allocations == kNoFault) {
                        return std::string("the fault point did not fault");
                    }
                    return allocations == 0
                               ? std::string()
                               : std::to_string(allocations) + " allocations after the fault";
                },
                20);
            EXPECT_TRUE(outcome.clean()) << describe(outcome);
            EXPECT_EQ(lines(readFile(logFile()), "[").size(), folder.records);
        }
    }
}

} // namespace
} // namespace vantor::test
