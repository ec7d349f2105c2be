#pragma once
// The built plug-in module as a host loads it, one instance of it, and what the instance told the
// host (test_host.h): automation reports and window size requests.

#include "module/plugin_module.h"
#include "module/test_host.h"
#include "plugin/vst2_abi.h"

#include <string>

namespace vantor::test {

class EditorModule {
public:
    explicit EditorModule(const char* path) : module(path), problem(module.error()) {
        effect = module.createInstance();
        if (module.loaded() && effect == nullptr) {
            problem = "no instance from VSTPluginMain";
        }
    }
    ~EditorModule() {
        if (effect != nullptr) {
            dispatch(vst2::effClose);
        }
    }
    EditorModule(const EditorModule&) = delete;
    EditorModule& operator=(const EditorModule&) = delete;

    bool ok() const { return effect != nullptr; }
    const std::string& failure() const { return problem; }
    template <typename Function> Function symbol(const char* name) const {
        return module.function<Function>(name);
    }

    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f) {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }
    float parameter(int32_t index) const { return effect->getParameter(effect, index); }
    void setParameter(int32_t index, float value) { effect->setParameter(effect, index, value); }

    vst2::ERect editorRect() {
        vst2::ERect* rect = nullptr;
        dispatch(vst2::effEditGetRect, 0, 0, &rect);
        return rect != nullptr ? *rect : vst2::ERect{};
    }

private:
    PluginModule module;
    vst2::AEffect* effect = nullptr;
    std::string problem;
};

} // namespace vantor::test
