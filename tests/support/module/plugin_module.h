#pragma once
// The built plug-in module as a host sees it: the library, its entry point, and instances that
// talk to the tests' host callback (test_host.h).

#include "module/module_library.h"
#include "plugin/vst2_abi.h"

#include <string>

namespace vantor::test {

class PluginModule {
public:
    explicit PluginModule(const std::string& path);

    // The library loaded and its entry point found.
    bool loaded() const { return entry != nullptr; }
    // Why not, when not.
    const std::string& error() const { return problem; }

    // A new instance from the entry point, or null.
    vst2::AEffect* createInstance() const;

    void* symbol(const char* name) const { return library.symbol(name); }
    // An exported function by name, or null.
    template <typename Function> Function function(const char* name) const {
        return reinterpret_cast<Function>(symbol(name));
    }

private:
    ModuleLibrary library;
    vst2::PluginEntryProc entry = nullptr;
    std::string problem;
};

// effClose: the instance is freed, the descriptor must not be used again.
void closeInstance(vst2::AEffect* effect);

} // namespace vantor::test
