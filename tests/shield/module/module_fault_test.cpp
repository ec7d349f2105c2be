// The shield through the real module, loaded as a host loads it: a fault of every kind in every
// guarded entry, faults outside the guards, handler restore on the last close, bad host
// buffers, and the crash vault as the instance uses it. Every case runs in a child process.

#include "child_process.h"
#include "fault_kinds.h"
#include "guarded_entries.h"
#include "loaded_module.h"
#include "log_lines.h"
#include "module/module_library.h"
#include "module/plugin_module.h"
#include "sanitizer_options.h"
#include "stereo_block.h"
#include "temp_user_folder.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace vantor::test {
namespace {

constexpr const char* kFaultModule = VANTOR_FAULT_TEST_MODULE;
constexpr const char* kShippingModule = VANTOR_SHIPPING_MODULE;
constexpr int kChainedExitCode = 42;

using vantor::test::lines;

class ModuleShield : public TempUserFolder {
protected:
    std::string log() { return readFile(logFile()); }
};

// ---- A fault of every kind in every guarded entry ----

using EntryAndKind = std::tuple<EntryCase, FaultKindCase>;

class FaultInGuardedEntry : public ModuleShield,
                            public ::testing::WithParamInterface<EntryAndKind> {};

TEST_P(FaultInGuardedEntry, OneRecordFaultResultAndTheProcessGoesOn) {
    const auto [entry, kind] = GetParam();
    const std::string logPath = logFile().string();
    const ChildOutcome outcome = runInChild([&] {
        const LoadedModule module = LoadedModule::open(kFaultModule);
        if (!module.ok()) {
            return module.error;
        }
        vst2::AEffect* effect = module.createInstance();
        std::string failures =
            faultInEntry(module, effect, entry.entry, entry.component, kind.kind);
        if (kind.signal != 0) {
            failures += addressInModule(module, readFile(logPath));
        }
        closeInstance(effect);
        return failures;
    });
    ASSERT_TRUE(outcome.clean()) << describe(outcome);
    const std::string text = log();
    EXPECT_EQ(lines(text, "  Component: "), std::vector<std::string>{entry.component});
    EXPECT_EQ(lines(text, "  Exception: "), std::vector<std::string>{kind.codeText});
    EXPECT_EQ(lines(text, "  Plugin:    "), std::vector<std::string>{"VantorDrive"});
}

INSTANTIATE_TEST_SUITE_P(EveryEntryEveryKind, FaultInGuardedEntry,
                         ::testing::Combine(::testing::ValuesIn(kEntries),
                                            ::testing::ValuesIn(kFaultKinds)),
                         [](const ::testing::TestParamInfo<EntryAndKind>& param) {
                             return std::string(std::get<0>(param.param).component) +
                                    std::get<1>(param.param).name;
                         });

TEST_F(ModuleShield, BreakpointRecordNamesTheBreakpointInstructionItself) {
    const ChildOutcome outcome = runInChild([] {
        const LoadedModule module = LoadedModule::open(kFaultModule);
        if (!module.ok()) {
            return module.error;
        }
        const auto* instruction =
            static_cast<const unsigned char*>(module.symbol("vantorBreakpointInstruction"));
        if (instruction == nullptr) {
            return std::string("the breakpoint instruction is not exported");
        }
        vst2::AEffect* effect = module.createInstance();
        module.armFault("GetParameter", kVantorFaultBreakpoint);
        effect->getParameter(effect, kProbeParameter);
        closeInstance(effect);
        const auto breakpoint = reinterpret_cast<uintptr_t>(instruction);
        std::string failures;
#if defined(__x86_64__) || defined(__i386__)
        if (*instruction != 0xCC) {
            failures += "the label is not on an int3; ";
        }
#endif
        // The module is mapped in the child only: its address travels back in the report.
        char text[32];
        std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(breakpoint));
        return failures + "@" + text;
    });
    ASSERT_TRUE(outcome.exited && outcome.exitCode == 0) << describe(outcome);
    const std::size_t at = outcome.report.rfind('@');
    ASSERT_NE(at, std::string::npos) << outcome.report;
    EXPECT_EQ(outcome.report.substr(0, at), "");
    EXPECT_EQ(lines(log(), "  Address:   "),
              std::vector<std::string>{outcome.report.substr(at + 1)});
}

TEST_F(ModuleShield, TwoOverflowsInARowOnTheAudioThreadAreBothCaught) {
    const ChildOutcome outcome = runInChild([] {
        const LoadedModule module = LoadedModule::open(kFaultModule);
        if (!module.ok()) {
            return module.error;
        }
        vst2::AEffect* effect = module.createInstance();
        std::string failures;
        // Hosts run audio on a thread of their own, with a stack of their choosing.
        std::thread audio([&] {
            for (int round = 0; round < 2; ++round) {
                StereoBlock block;
                module.armFault("ProcessReplacing", kVantorFaultStackOverflow);
                effect->processReplacing(effect, block.inputs, block.outputs, kBlockFrames);
                if (!block.passedThrough() || module.shieldTripped(effect) != 1) {
                    failures += "overflow " + std::to_string(round) + " not contained; ";
                }
                module.resetShield(effect);
            }
        });
        audio.join();
        closeInstance(effect);
        return failures;
    });
    ASSERT_TRUE(outcome.clean()) << describe(outcome);
    EXPECT_EQ(lines(log(), "  Exception: "),
              std::vector<std::string>(2, "0xC00000FD (STACK_OVERFLOW)"));
}

// ---- Faults outside the guards and the handlers of the process ----

void exitChained(int, siginfo_t*, void*) {
    ::_exit(kChainedExitCode);
}

void installTestHandler(int signal) {
    struct sigaction action {};
    action.sa_sigaction = &exitChained;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

bool testHandlerInstalled(int signal) {
    struct sigaction current {};
    ::sigaction(signal, nullptr, &current);
    return (current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == &exitChained;
}

int* volatile nullTarget = nullptr;

// The host's own fault, a real one in sanitizer builds too.
[[gnu::noinline, gnu::no_sanitize_undefined]] void hostFault() {
    *nullTarget = 1;
}

TEST_F(ModuleShield, FaultOutsideTheGuardsReachesTheHandlerInstalledBeforeLoading) {
    const ChildOutcome outcome = runInChild([] {
        installTestHandler(SIGSEGV);
        const LoadedModule module = LoadedModule::open(kFaultModule);
        if (!module.ok()) {
            return module.error;
        }
        vst2::AEffect* effect = module.createInstance();
        if (testHandlerInstalled(SIGSEGV)) {
            return std::string("the module installed no handler");
        }
        module.armFault("GetParameter", kVantorFaultNullWrite);
        effect->getParameter(effect, 0); // contained
        hostFault();
        return std::string("the host's fault came back");
    });
    EXPECT_TRUE(outcome.exited && outcome.exitCode == kChainedExitCode) << describe(outcome);
    EXPECT_EQ(lines(log(), "  Component: "), std::vector<std::string>{"GetParameter"});
}

TEST_F(ModuleShield, LastCloseRestoresTheHandlersThatWereThere) {
    const ChildOutcome outcome = runInChild([] {
        constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};
        for (int signal : kSignals) {
            installTestHandler(signal);
        }
        const LoadedModule module = LoadedModule::open(kFaultModule);
        if (!module.ok()) {
            return module.error;
        }
        vst2::AEffect* first = module.createInstance();
        vst2::AEffect* second = module.createInstance();
        std::string failures;
        closeInstance(first);
        for (int signal : kSignals) {
            if (testHandlerInstalled(signal)) {
                failures += "handler " + std::to_string(signal) + " restored too early; ";
            }
        }
        module.armFault("Dispatcher", kVantorFaultIntegerDivide);
        if (second->dispatcher(second, vst2::effGetVendorVersion, 0, 0, nullptr, 0.0f) != 0) {
            failures += "the remaining instance lost its guard; ";
        }
        closeInstance(second);
        for (int signal : kSignals) {
            if (!testHandlerInstalled(signal)) {
                failures += "handler " + std::to_string(signal) + " not restored; ";
            }
        }
        return failures;
    });
    EXPECT_TRUE(outcome.clean()) << describe(outcome);
}

TEST_F(ModuleShield, ModulesStayMappedAfterTheHostUnloadsThem) {
    for (const char* path : {kShippingModule, kFaultModule}) {
        const ChildOutcome outcome = runInChild([&] {
            {
                const test::PluginModule module(path);
                if (!module.loaded()) {
                    return module.error();
                }
                closeInstance(module.createInstance());
            } // unloaded here
            return std::string(!test::ModuleLibrary::isMapped(path)
                                   ? "the module was unmapped with handlers pointing into it"
                                   : "");
        });
        EXPECT_TRUE(outcome.clean()) << path << ": " << describe(outcome);
    }
}

TEST_F(ModuleShield, ShippingModuleHasNoFaultHook) {
    const ChildOutcome outcome = runInChild([] {
        const test::ModuleLibrary library(kShippingModule);
        if (!library.loaded()) {
            return library.error();
        }
        std::string failures;
        for (const char* name : {"vantorArmFault", "vantorShieldTripped", "vantorResetShield"}) {
            if (library.symbol(name) != nullptr) {
                failures += std::string("exports ") + name + "; ";
            }
        }
        if (library.symbol("VSTPluginMain") == nullptr || library.symbol("main") == nullptr) {
            failures += "entry point missing; ";
        }
        return failures;
    });
    EXPECT_TRUE(outcome.clean()) << describe(outcome);
}

// ---- Bad host buffers ----

struct BadBufferCase {
    const char* name;
    bool badInput; // else the first output pointer is bad
};

TEST_F(ModuleShield, BadHostBufferIsSurvivedAndLaterBlocksPassThroughUntilReset) {
    float* const kBadPointer = reinterpret_cast<float*>(uintptr_t{16});
    for (const BadBufferCase& bad :
         {BadBufferCase{"bad input", true}, BadBufferCase{"bad output", false}}) {
        const ChildOutcome outcome = runInChild([&] {
            const LoadedModule module = LoadedModule::open(kFaultModule);
            if (!module.ok()) {
                return module.error;
            }
            vst2::AEffect* effect = module.createInstance();
            std::string failures;
            StereoBlock faulty;
            (bad.badInput ? faulty.inputs : faulty.outputs)[0] = kBadPointer;
            effect->processReplacing(effect, faulty.inputs, faulty.outputs, kBlockFrames);
            if (module.shieldTripped(effect) != 1) {
                failures += "shieldTripped not set; ";
            }
            if (bad.badInput && !faulty.untouched()) {
                failures += "outputs changed although the copy faulted; ";
            }
            for (int block = 1; block <= 3; ++block) {
                StereoBlock later(block * kBlockFrames);
                effect->processReplacing(effect, later.inputs, later.outputs, kBlockFrames);
                if (!later.passedThrough()) {
                    failures += "tripped block " + std::to_string(block) + " not passed through; ";
                }
            }
            module.resetShield(effect);
            StereoBlock resumed(4 * kBlockFrames);
            effect->processReplacing(effect, resumed.inputs, resumed.outputs, kBlockFrames);
            if (resumed.passedThrough() || resumed.untouched()) {
                failures += "no processing after the reset; ";
            }
            closeInstance(effect);
            return failures;
        });
        ASSERT_TRUE(outcome.clean()) << bad.name << ": " << describe(outcome);
        // The body's fault; the copy's second fault on the same bad pointer repeats it and is
        // no record of its own.
        const std::vector<std::string> components = lines(log(), "  Component: ");
        EXPECT_EQ(components, std::vector<std::string>{"ProcessReplacing"}) << bad.name;
        std::filesystem::remove(logFile());
    }
}

// ---- The crash vault and the log as the instance uses them ----

TEST_F(ModuleShield, RestoreIsOfferedAtConstructionOnlyForASessionAboveSixteenBytes) {
    const struct {
        const char* name;
        int bytes; // -1: no file
        int offered;
    } cases[] = {{"missing", -1, 0}, {"16 bytes", 16, 0}, {"17 bytes", 17, 1}};
    for (const auto& entry : cases) {
        std::filesystem::remove_all(makerFolder());
        if (entry.bytes >= 0) {
            writeFile(vaultFile(), std::string(static_cast<std::size_t>(entry.bytes), 'V'));
        }
        const ChildOutcome outcome = runInChild([&] {
            const LoadedModule module = LoadedModule::open(kFaultModule);
            if (!module.ok()) {
                return module.error;
            }
            vst2::AEffect* effect = module.createInstance();
            const int offered = module.restoreAvailable(effect);
            closeInstance(effect);
            return offered == entry.offered ? std::string()
                                            : "restoreAvailable " + std::to_string(offered);
        });
        EXPECT_TRUE(outcome.clean()) << entry.name << ": " << describe(outcome);
    }
}

std::string chunkOf(vst2::AEffect* effect) {
    void* data = nullptr;
    const intptr_t size = effect->dispatcher(effect, vst2::effGetChunk, 0, 0, &data, 0.0f);
    return size > 0 && data != nullptr
               ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
               : std::string();
}

TEST_F(ModuleShield, TwoInstancesEditingInTurnLeaveTheLastEditInTheVault) {
    const std::string vaultPath = vaultFile().string();
    const ChildOutcome outcome = runInChild([&] {
        const LoadedModule module = LoadedModule::open(kFaultModule);
        if (!module.ok()) {
            return module.error;
        }
        vst2::AEffect* first = module.createInstance();
        vst2::AEffect* second = module.createInstance();
        std::string failures;
        if (module.restoreAvailable(first) != 0) {
            failures += "restore offered before any session; ";
        }
        const struct {
            vst2::AEffect* effect;
            float value;
        } edits[] = {{first, 0.25f}, {second, 0.75f}, {first, 0.5f}};
        for (const auto& edit : edits) {
            edit.effect->setParameter(edit.effect, kProbeParameter, edit.value);
            module.storeSession(edit.effect);
            const std::string expected = chunkOf(edit.effect);
            if (expected.empty() || readFile(vaultPath) != expected) {
                failures += "vault does not hold the last edit; ";
            }
            if (module.restoreAvailable(edit.effect) != 1) {
                failures += "restore not offered after a save; ";
            }
        }
        closeInstance(first);
        closeInstance(second);
        return failures;
    });
    EXPECT_TRUE(outcome.clean()) << describe(outcome);
}

TEST_F(ModuleShield, WithoutPerUserFolderFaultsAreStillContainedAndNothingIsWritten) {
    const ChildOutcome outcome = runInChild([this] {
        removeUserFolder();
        const LoadedModule module = LoadedModule::open(kFaultModule);
        if (!module.ok()) {
            return module.error;
        }
        vst2::AEffect* effect = module.createInstance();
        std::string failures;
        module.armFault("Dispatcher", kVantorFaultNullWrite);
        if (effect->dispatcher(effect, vst2::effGetVendorVersion, 0, 0, nullptr, 0.0f) != 0) {
            failures += "no fault result; ";
        }
        module.storeSession(effect);
        if (module.restoreAvailable(effect) != 0) {
            failures += "restore offered without a vault; ";
        }
        closeInstance(effect);
        return failures;
    });
    EXPECT_TRUE(outcome.clean()) << describe(outcome);
    EXPECT_FALSE(std::filesystem::exists(makerFolder()));
}

} // namespace
} // namespace vantor::test
