// The shield through the real DLL, loaded with LoadLibraryW as a Windows host loads it: a fault
// of every kind in every guarded entry with its record, a second overflow on the same thread,
// faults outside the guards reaching the test's own handler, the handler gone after the last
// close, and the crash vault as the instance uses it.

#include "guarded_entries.h"
#include "loaded_module.h"
#include "log_lines.h"
#include "plugin/vst2_abi.h"
#include "shield/testing/fault_arming.h"
#include "stereo_block.h"
#include "temp_user_folder.h"
#include "windows_fault_kinds.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <tuple>
#include <vector>
#include <windows.h>

namespace vantor::test {
namespace {

constexpr const char* kFaultModule = VANTOR_FAULT_TEST_MODULE;

// The fault test module, loaded once for the whole run through the tests' one loader.
const LoadedModule& faultModule() {
    static const LoadedModule module = LoadedModule::open(kFaultModule);
    return module;
}

// The test module's breakpoint instruction, exported as data.
const unsigned char* breakpointInstruction() {
    return static_cast<const unsigned char*>(faultModule().symbol("vantorBreakpointInstruction"));
}

class ModuleShield : public TempUserFolder {
protected:
    void SetUp() override {
        TempUserFolder::SetUp();
        ASSERT_TRUE(module().ok()) << kFaultModule << ": " << module().error;
        ASSERT_NE(breakpointInstruction(), nullptr) << "missing export vantorBreakpointInstruction";
    }
    static const LoadedModule& module() { return faultModule(); }
    std::string log() { return readFile(logFile()); }
};

using EntryAndKind = std::tuple<EntryCase, WindowsFaultKind>;

class FaultInGuardedEntry : public ModuleShield,
                            public ::testing::WithParamInterface<EntryAndKind> {};

TEST_P(FaultInGuardedEntry, OneRecordInTheLogLayoutFaultResultAndTheHostGoesOn) {
    const auto [entry, kind] = GetParam();
    vst2::AEffect* effect = module().createInstance();
    EXPECT_EQ(faultInEntry(module(), effect, entry.entry, entry.component, kind.kind), "");
    closeInstance(effect);

    const std::string text = log();
    const std::regex record(
        "\\[\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\] \\[VANTOR HOST SHIELD ACTIVE\\]\r\n"
        "  Plugin:    VantorDrive\r\n"
        "  Component: " +
        std::string(entry.component) +
        "\r\n"
        "  Exception: " +
        std::regex_replace(kind.codeText, std::regex("[()]"), "\\$&") +
        "\r\n"
        "  Address:   0x[0-9A-F]{16}\r\n"
        "  Thread ID: " +
        std::to_string(::GetCurrentThreadId()) +
        " \\(0x[0-9A-F]+\\)\r\n"
        "  Action:    DAW SHIELDED. Auto-bypassed cleanly without host crash.\r\n\r\n");
    EXPECT_TRUE(std::regex_match(text, record)) << text;
    if (kind.kind != kVantorFaultCppException) {
        EXPECT_EQ(addressInModule(module(), text), "");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEntryEveryKind, FaultInGuardedEntry,
                         ::testing::Combine(::testing::ValuesIn(kEntries),
                                            ::testing::ValuesIn(kWindowsFaultKinds)),
                         [](const ::testing::TestParamInfo<EntryAndKind>& param) {
                             return std::string(std::get<0>(param.param).component) +
                                    std::get<1>(param.param).name;
                         });

TEST_F(ModuleShield, BreakpointRecordNamesTheBreakpointInstructionItself) {
    vst2::AEffect* effect = module().createInstance();
    module().armFault("GetParameter", kVantorFaultBreakpoint);
    effect->getParameter(effect, kProbeParameter);
    closeInstance(effect);
    EXPECT_EQ(*breakpointInstruction(), 0xCC);
    char expected[32];
    std::snprintf(
        expected, sizeof expected, "0x%016llX",
        static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(breakpointInstruction())));
    EXPECT_EQ(lines(log(), "  Address:   "), std::vector<std::string>{expected});
}

TEST_F(ModuleShield, SecondStackOverflowOnTheSameThreadIsCaughtToo) {
    vst2::AEffect* effect = module().createInstance();
    for (const char* component : {"Dispatcher", "Dispatcher", "GetParameter", "ProcessReplacing"}) {
        module().armFault(component, kVantorFaultStackOverflow);
        if (std::string(component) == "ProcessReplacing") {
            StereoBlock block;
            effect->processReplacing(effect, block.inputs, block.outputs, kBlockFrames);
            EXPECT_TRUE(block.passedThrough());
        } else if (std::string(component) == "Dispatcher") {
            EXPECT_EQ(effect->dispatcher(effect, vst2::effGetVendorVersion, 0, 0, nullptr, 0.0f),
                      0);
        } else {
            EXPECT_EQ(effect->getParameter(effect, kProbeParameter), 0.0f);
        }
    }
    closeInstance(effect);
    EXPECT_EQ(lines(log(), "  Exception: "),
              std::vector<std::string>(4, "0xC00000FD (STACK_OVERFLOW)"));
}

TEST_F(ModuleShield, FaultOutsideAnyGuardReachesTheTestsOwnHandler) {
    const OwnHandler own;
    OwnHandler::seen() = 0;
    vst2::AEffect* effect = module().createInstance(); // the shield's handler is in, first in line
    asm volatile("ud2");
    EXPECT_EQ(OwnHandler::seen(), 1);
    EXPECT_EQ(OwnHandler::lastCode(), 0xC000001Du);
    closeInstance(effect);
    EXPECT_FALSE(std::filesystem::exists(logFile())) << "not the shield's fault to log";
}

TEST_F(ModuleShield, TwoInstancesShareTheHandlerUntilTheLastCloses) {
    const OwnHandler own;
    OwnHandler::seen() = 0;
    vst2::AEffect* first = module().createInstance();
    vst2::AEffect* second = module().createInstance();
    closeInstance(first);
    module().armFault("GetParameter", kVantorFaultIllegalInstruction);
    EXPECT_EQ(second->getParameter(second, kProbeParameter), 0.0f) << "still guarded";
    EXPECT_EQ(OwnHandler::seen(), 0);
    closeInstance(second);
    // No instance: no handler of ours. A fault on the way reaches the test's handler.
    asm volatile("ud2");
    EXPECT_EQ(OwnHandler::seen(), 1);
    EXPECT_EQ(lines(log(), "  Component: "), std::vector<std::string>{"GetParameter"});
}

TEST_F(ModuleShield, CrashVaultAsTheInstanceUsesIt) {
    vst2::AEffect* effect = module().createInstance();
    EXPECT_EQ(module().restoreAvailable(effect), 0);
    module().storeSession(effect);
    EXPECT_EQ(module().restoreAvailable(effect), 1);
    closeInstance(effect);
    const std::string stored = readFile(vaultFile());
    EXPECT_EQ(stored.rfind("VANTORDRIVE_V2:0:", 0), 0u) << stored;
    vst2::AEffect* later = module().createInstance();
    EXPECT_EQ(module().restoreAvailable(later), 1) << "offered to the next instance";
    closeInstance(later);
}

TEST_F(ModuleShield, TheEditorDoesNotOpenYetAndSaysSo) {
    vst2::AEffect* effect = module().createInstance();
    EXPECT_EQ(effect->flags & vst2::effFlagsHasEditor, vst2::effFlagsHasEditor);
    EXPECT_EQ(effect->dispatcher(effect, vst2::effEditOpen, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(effect->dispatcher(effect, vst2::effEditClose, 0, 0, nullptr, 0.0f), 1);
    closeInstance(effect);
}

} // namespace
} // namespace vantor::test
