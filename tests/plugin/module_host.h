#pragma once
// A minimal host for tests: loads the built module and drives it through the VST ABI only.

#include "module/plugin_module.h"
#include "module/test_host.h"
#include "plugin/vst2_abi.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantor::test {

// What the plug-in reported as automation.
inline std::vector<HostReports::Automation>& automationLog() {
    return hostReports().automation;
}

// The module under test.
class ModuleHost : public PluginModule {
public:
    ModuleHost() : PluginModule(VANTOR_PLUGIN_PATH) {}
};

// One plug-in instance, closed at the end of the test.
class Instance {
public:
    explicit Instance(ModuleHost& module) : effect(module.createInstance()) {}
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
