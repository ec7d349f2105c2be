#pragma once
// A minimal host for tests: loads the built module and drives it through the VST ABI only.

#include "plugin/vst2_abi.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantor::test {

struct AutomationReport {
    int32_t index;
    float value;
};

// What the plug-in told the host; one log for the whole test process.
inline std::vector<AutomationReport>& automationLog() {
    static std::vector<AutomationReport> log;
    return log;
}

inline intptr_t recordingHost(vst2::AEffect*, int32_t opcode, int32_t index, intptr_t, void*,
                              float opt) {
    if (opcode == vst2::audioMasterAutomate) {
        automationLog().push_back({index, opt});
    }
    if (opcode == vst2::audioMasterVersion) {
        return 2400;
    }
    return 0;
}

class ModuleHost {
public:
    ModuleHost() {
        handle = dlopen(VANTOR_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr) {
            entry = reinterpret_cast<vst2::PluginEntryProc>(dlsym(handle, "VSTPluginMain"));
        }
    }
    ~ModuleHost() {
        if (handle != nullptr) {
            dlclose(handle);
        }
    }
    ModuleHost(const ModuleHost&) = delete;
    ModuleHost& operator=(const ModuleHost&) = delete;

    void* handle = nullptr;
    vst2::PluginEntryProc entry = nullptr;
};

// One plug-in instance, closed at the end of the test.
class Instance {
public:
    explicit Instance(ModuleHost& module) : effect(module.entry(&recordingHost)) {}
    ~Instance() { close(); }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f) {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }
    std::string text(int32_t opcode, int32_t index = 0) {
        char buffer[256] = {};
        dispatch(opcode, index, 0, buffer);
        return buffer;
    }
    void process(float** in, float** out, int32_t frames) {
        effect->processReplacing(effect, in, out, frames);
    }
    std::string chunk() {
        void* data = nullptr;
        const intptr_t length = dispatch(vst2::effGetChunk, 0, 0, &data);
        return length > 0
                   ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(length))
                   : std::string();
    }
    bool setChunk(const std::string& text) {
        return dispatch(vst2::effSetChunk, 0, static_cast<intptr_t>(text.size()),
                        const_cast<char*>(text.data())) == 1;
    }
    void close() {
        if (effect != nullptr) {
            dispatch(vst2::effClose);
            effect = nullptr;
        }
    }

    vst2::AEffect* effect;
};

} // namespace vantor::test
