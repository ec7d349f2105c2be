#pragma once
// The built plug-in module as a host loads it (dlopen + VSTPluginMain), one instance of it, and
// what the instance told the host: automation reports and window size requests.

#include "plugin/vst2_abi.h"

#include <dlfcn.h>
#include <string>
#include <vector>

namespace vantor::test {

struct HostReports {
    struct Automation {
        int32_t index;
        float value;
    };
    struct SizeRequest {
        int32_t width;
        intptr_t height;
    };
    std::vector<Automation> automation;
    std::vector<SizeRequest> sizeRequests;

    // Automation reports for one parameter.
    int automationOf(int32_t index) const {
        int count = 0;
        for (const Automation& report : automation) {
            count += report.index == index ? 1 : 0;
        }
        return count;
    }
};

// The plug-in calls back without a host context, so the record is process-wide.
inline HostReports& hostReports() {
    static HostReports reports;
    return reports;
}

inline intptr_t reportingHost(vst2::AEffect*, int32_t opcode, int32_t index, intptr_t value, void*,
                              float opt) {
    constexpr intptr_t kHostVstVersion = 2400;
    switch (opcode) {
    case vst2::audioMasterVersion:
        return kHostVstVersion;
    case vst2::audioMasterAutomate:
        hostReports().automation.push_back({index, opt});
        return 0;
    case vst2::audioMasterSizeWindow:
        hostReports().sizeRequests.push_back({index, value});
        return 1;
    default:
        return 0;
    }
}

class EditorModule {
public:
    explicit EditorModule(const char* path) {
        handle = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            problem = ::dlerror();
            return;
        }
        entry = reinterpret_cast<vst2::PluginEntryProc>(::dlsym(handle, "VSTPluginMain"));
        effect = entry != nullptr ? entry(&reportingHost) : nullptr;
        if (effect == nullptr) {
            problem = "no instance from VSTPluginMain";
        }
    }
    ~EditorModule() {
        if (effect != nullptr) {
            dispatch(vst2::effClose);
        }
        if (handle != nullptr) {
            ::dlclose(handle);
        }
    }
    EditorModule(const EditorModule&) = delete;
    EditorModule& operator=(const EditorModule&) = delete;

    bool ok() const { return effect != nullptr; }
    const std::string& failure() const { return problem; }
    template <typename Function> Function symbol(const char* name) const {
        return reinterpret_cast<Function>(::dlsym(handle, name));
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
    void* handle = nullptr;
    vst2::PluginEntryProc entry = nullptr;
    vst2::AEffect* effect = nullptr;
    std::string problem;
};

} // namespace vantor::test
