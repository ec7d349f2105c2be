#pragma once
// A dynamic library loaded into the test process the way a host loads a plug-in: by its path,
// every symbol bound at load time, unloaded when the object goes. The operating-system calls
// live in module_library_<system>.cpp, one file per system, picked by the build.

#include <string>

namespace vantor::test {

class ModuleLibrary {
public:
    explicit ModuleLibrary(const std::string& path);
    ~ModuleLibrary();
    ModuleLibrary(ModuleLibrary&& other) noexcept;
    ModuleLibrary& operator=(ModuleLibrary&& other) noexcept;
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    bool loaded() const { return handle != nullptr; }
    // Why loading failed; empty once loaded.
    const std::string& error() const { return problem; }
    // The address of an exported symbol, or null.
    void* symbol(const char* name) const;

    // Whether the module at path is still mapped into the process, asked without loading it.
    static bool isMapped(const std::string& path);
    // The file of the module whose code or data holds address; empty when no module does.
    static std::string fileHolding(const void* address);

private:
    void unload();

    void* handle = nullptr;
    std::string problem;
};

} // namespace vantor::test
