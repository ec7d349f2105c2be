#pragma once
// The plug-in module loaded the way a host loads it, plus the test module's hooks.

#include "plugin/vst2_abi.h"
#include "shield/testing/fault_arming.h"

#include <dlfcn.h>
#include <string>

namespace vantor::testing {

inline intptr_t testHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    constexpr intptr_t kHostVstVersion = 2400;
    return opcode == vst2::audioMasterVersion ? kHostVstVersion : 0;
}

struct LoadedModule {
    void* handle = nullptr;
    vst2::PluginEntryProc entry = nullptr;
    void (*armFault)(const char*, int) = nullptr;
    int (*shieldTripped)(vst2::AEffect*) = nullptr;
    void (*resetShield)(vst2::AEffect*) = nullptr;
    int (*restoreAvailable)(vst2::AEffect*) = nullptr;
    void (*storeSession)(vst2::AEffect*) = nullptr;
    std::string error;

    static LoadedModule open(const char* path) {
        LoadedModule module;
        module.handle = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (module.handle == nullptr) {
            module.error = std::string("dlopen failed: ") + ::dlerror();
            return module;
        }
        module.bind(module.entry, "VSTPluginMain");
        module.bind(module.armFault, "vantorArmFault");
        module.bind(module.shieldTripped, "vantorShieldTripped");
        module.bind(module.resetShield, "vantorResetShield");
        module.bind(module.restoreAvailable, "vantorShieldRestoreAvailable");
        module.bind(module.storeSession, "vantorShieldStoreSession");
        return module;
    }

    bool ok() const { return error.empty(); }

    vst2::AEffect* createInstance() const { return entry(&testHost); }

private:
    template <typename Function> void bind(Function& function, const char* name) {
        function = reinterpret_cast<Function>(::dlsym(handle, name));
        if (function == nullptr) {
            error += std::string("missing export ") + name + "; ";
        }
    }
};

inline void closeInstance(vst2::AEffect* effect) {
    effect->dispatcher(effect, vst2::effClose, 0, 0, nullptr, 0.0f);
}

} // namespace vantor::testing
