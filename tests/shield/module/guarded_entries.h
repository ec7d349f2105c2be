#pragma once
// The module's four guarded entries, each driven through a fault of one kind: the fault result,
// then the entry working normally again. Both systems' module suites run every entry with every
// kind of fault; they differ in how a case is kept apart from the runner.

#include "loaded_module.h"
#include "log_lines.h"
#include "module/module_library.h"
#include "plugin/vst2_abi.h"
#include "stereo_block.h"

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace vantor::test {

// A parameter whose Init value is not zero, so a 0.0 fault result is told apart.
inline constexpr int32_t kProbeParameter = 9; // Mix
inline constexpr intptr_t kVendorVersion = 1200;

enum class Entry { Dispatcher, ProcessReplacing, SetParameter, GetParameter };

struct EntryCase {
    Entry entry;
    const char* component;
};

inline void PrintTo(const EntryCase& entry, std::ostream* out) {
    *out << entry.component;
}

inline constexpr EntryCase kEntries[] = {
    {Entry::Dispatcher, "Dispatcher"},
    {Entry::ProcessReplacing, "ProcessReplacing"},
    {Entry::SetParameter, "SetParameter"},
    {Entry::GetParameter, "GetParameter"},
};

// Calls the entry with the fault point armed, checks the fault result, then checks that the
// entry works normally again. Returns what went wrong ("" when all is well), so that a case run
// in a child process can carry it back.
inline std::string faultInEntry(const LoadedModule& module, vst2::AEffect* effect, Entry entry,
                                const char* component, int kind) {
    std::string failures;
    switch (entry) {
    case Entry::Dispatcher: {
        module.armFault(component, kind);
        if (effect->dispatcher(effect, vst2::effGetVendorVersion, 0, 0, nullptr, 0.0f) != 0) {
            failures += "dispatcher fault result is not 0; ";
        }
        if (effect->dispatcher(effect, vst2::effGetVendorVersion, 0, 0, nullptr, 0.0f) !=
            kVendorVersion) {
            failures += "dispatcher broken after the fault; ";
        }
        break;
    }
    case Entry::GetParameter: {
        const float normal = effect->getParameter(effect, kProbeParameter);
        if (normal == 0.0f) {
            failures += "probe parameter is 0 before the fault; ";
        }
        module.armFault(component, kind);
        if (effect->getParameter(effect, kProbeParameter) != 0.0f) {
            failures += "getParameter fault result is not 0.0; ";
        }
        if (effect->getParameter(effect, kProbeParameter) != normal) {
            failures += "getParameter broken after the fault; ";
        }
        break;
    }
    case Entry::SetParameter: {
        module.armFault(component, kind);
        effect->setParameter(effect, kProbeParameter, 0.75f);
        effect->setParameter(effect, kProbeParameter, 0.25f);
        if (effect->getParameter(effect, kProbeParameter) != 0.25f) {
            failures += "setParameter broken after the fault; ";
        }
        break;
    }
    case Entry::ProcessReplacing: {
        StereoBlock block;
        module.armFault(component, kind);
        effect->processReplacing(effect, block.inputs, block.outputs, kBlockFrames);
        if (!block.passedThrough()) {
            failures += "faulted block is not a copy of its inputs; ";
        }
        if (module.shieldTripped(effect) != 1) {
            failures += "shieldTripped not set; ";
        }
        StereoBlock tripped(kBlockFrames);
        effect->processReplacing(effect, tripped.inputs, tripped.outputs, kBlockFrames);
        if (!tripped.passedThrough()) {
            failures += "block after the fault is not passed through; ";
        }
        module.resetShield(effect);
        StereoBlock next(2 * kBlockFrames);
        effect->processReplacing(effect, next.inputs, next.outputs, kBlockFrames);
        if (next.untouched() || next.passedThrough()) {
            failures += "no processing after the reset; ";
        }
        break;
    }
    }
    return failures;
}

// The faulting instruction must lie in the module: checks the address the record carries
// against the file that holds the module's entry point.
inline std::string addressInModule(const LoadedModule& module, const std::string& logText) {
    const std::vector<std::string> addresses = lines(logText, "  Address:   ");
    if (addresses.size() != 1) {
        return "expected one address; ";
    }
    const uintptr_t address = std::strtoull(addresses[0].c_str(), nullptr, 16);
    const std::string holder =
        test::ModuleLibrary::fileHolding(reinterpret_cast<const void*>(address));
    if (holder.empty() ||
        holder != test::ModuleLibrary::fileHolding(module.symbol("VSTPluginMain")) ||
        holder.find("VantorDriveFaultTest") == std::string::npos) {
        return "address " + addresses[0] + " is not in the module; ";
    }
    return {};
}

} // namespace vantor::test
