// A fault inside the allocator, with the allocator's lock taken, in every guarded entry of the
// test module: the record is written and the entry returns without a single allocation (one
// would wait for the lock forever, which the child's time limit turns into a failure).

#include "child_process.h"
#include "loaded_module.h"
#include "log_lines.h"
#include "stereo_block.h"
#include "temp_user_folder.h"
#include "test_allocator.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantor::test {
namespace {

constexpr const char* kFaultModule = VANTOR_FAULT_TEST_MODULE;
constexpr unsigned kTimeLimitSeconds = 20;
constexpr int32_t kProbeParameter = 9; // Mix: not 0 at Init, so a 0.0 fault result shows
constexpr intptr_t kVendorVersion = 1200;

enum class Entry { Dispatcher, ProcessReplacing, SetParameter, GetParameter };

struct EntryCase {
    Entry entry;
    const char* component;
};

void PrintTo(const EntryCase& entry, std::ostream* out) {
    *out << entry.component;
}

constexpr EntryCase kEntries[] = {
    {Entry::Dispatcher, "Dispatcher"},
    {Entry::ProcessReplacing, "ProcessReplacing"},
    {Entry::SetParameter, "SetParameter"},
    {Entry::GetParameter, "GetParameter"},
};

// Calls the entry once with its fault point armed. Allocation-free up to its return; the
// result is a plain flag so that judging it allocates nothing either.
bool faultResultHolds(vst2::AEffect* effect, Entry entry, StereoBlock& block) {
    switch (entry) {
    case Entry::Dispatcher:
        return effect->dispatcher(effect, vst2::effGetVendorVersion, 0, 0, nullptr, 0.0f) == 0;
    case Entry::ProcessReplacing:
        effect->processReplacing(effect, block.inputs, block.outputs, kBlockFrames);
        return block.passedThrough();
    case Entry::SetParameter:
        effect->setParameter(effect, kProbeParameter, 0.75f);
        return true;
    case Entry::GetParameter:
        return effect->getParameter(effect, kProbeParameter) == 0.0f;
    }
    return false;
}

// The entry works normally again afterwards.
bool entryWorks(vst2::AEffect* effect, Entry entry, const LoadedModule& module) {
    switch (entry) {
    case Entry::Dispatcher:
        return effect->dispatcher(effect, vst2::effGetVendorVersion, 0, 0, nullptr, 0.0f) ==
               kVendorVersion;
    case Entry::ProcessReplacing: {
        if (module.shieldTripped(effect) != 1) {
            return false;
        }
        module.resetShield(effect);
        StereoBlock next(kBlockFrames);
        effect->processReplacing(effect, next.inputs, next.outputs, kBlockFrames);
        return !next.untouched() && !next.passedThrough();
    }
    case Entry::SetParameter:
        effect->setParameter(effect, kProbeParameter, 0.25f);
        return effect->getParameter(effect, kProbeParameter) == 0.25f;
    case Entry::GetParameter:
        return effect->getParameter(effect, kProbeParameter) != 0.0f;
    }
    return false;
}

class FaultInAllocator : public TempUserFolder, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(FaultInAllocator, IsLoggedAndContainedWithoutWaitingForTheAllocatorsLock) {
    const EntryCase entry = GetParam();
    const ChildOutcome outcome = runInChild(
        [&] {
            const LoadedModule module = LoadedModule::open(kFaultModule);
            if (!module.ok()) {
                return module.error;
            }
            vst2::AEffect* effect = module.createInstance();
            StereoBlock block;
            allocator::armFaultWithLockHeld();
            module.armFault(entry.component, kVantorFaultInAllocator);
            const bool resultHolds = faultResultHolds(effect, entry.entry, block);
            // Reached only if nothing allocated since the fault.
            const bool faulted = allocator::faultRaised();
            allocator::releaseAbandonedLock();
            std::string failures;
            if (!faulted) {
                failures += "the allocator did not fault; ";
            }
            if (!resultHolds) {
                failures += "wrong fault result; ";
            }
            if (!entryWorks(effect, entry.entry, module)) {
                failures += "entry broken after the fault; ";
            }
            closeInstance(effect);
            return failures;
        },
        kTimeLimitSeconds);
    ASSERT_TRUE(outcome.clean()) << describe(outcome);
    const std::string log = readFile(logFile());
    EXPECT_EQ(lines(log, "  Component: "), std::vector<std::string>{entry.component});
    EXPECT_EQ(lines(log, "  Exception: "),
              std::vector<std::string>{"0xC0000005 (EXCEPTION_ACCESS_VIOLATION)"});
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, FaultInAllocator, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<EntryCase>& param) {
                             return std::string(param.param.component);
                         });

} // namespace
} // namespace vantor::test
