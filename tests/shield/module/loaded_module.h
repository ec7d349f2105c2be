#pragma once
// The plug-in module loaded the way a host loads it, plus the test module's hooks.

#include "module/plugin_module.h"
#include "plugin/vst2_abi.h"
#include "shield/testing/fault_arming.h"

#include <string>
#include <utility>

namespace vantor::test {

using test::closeInstance;

struct LoadedModule {
    test::PluginModule module;
    void (*armFault)(const char*, int) = nullptr;
    int (*shieldTripped)(vst2::AEffect*) = nullptr;
    void (*resetShield)(vst2::AEffect*) = nullptr;
    int (*restoreAvailable)(vst2::AEffect*) = nullptr;
    void (*storeSession)(vst2::AEffect*) = nullptr;
    std::string error;

    static LoadedModule open(const char* path) { return LoadedModule(path); }

    bool ok() const { return error.empty(); }

    vst2::AEffect* createInstance() const { return module.createInstance(); }
    void* symbol(const char* name) const { return module.symbol(name); }

private:
    explicit LoadedModule(const char* path) : module(path), error(module.error()) {
        if (!module.loaded()) {
            return;
        }
        bind(armFault, "vantorArmFault");
        bind(shieldTripped, "vantorShieldTripped");
        bind(resetShield, "vantorResetShield");
        bind(restoreAvailable, "vantorShieldRestoreAvailable");
        bind(storeSession, "vantorShieldStoreSession");
    }

    template <typename Function> void bind(Function& function, const char* name) {
        function = module.function<Function>(name);
        if (function == nullptr) {
            error += std::string("missing export ") + name + "; ";
        }
    }
};

} // namespace vantor::test
