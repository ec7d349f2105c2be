#include "module/module_library.h"

#include <dlfcn.h>
#include <utility>

namespace vantor::test {

ModuleLibrary::ModuleLibrary(const std::string& path) {
    // Bound now, as hosts do, so a module with a missing symbol fails here and not mid-test.
    handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        problem = std::string("dlopen failed: ") + (reason != nullptr ? reason : path);
    }
}

ModuleLibrary::~ModuleLibrary() {
    unload();
}

ModuleLibrary::ModuleLibrary(ModuleLibrary&& other) noexcept
    : handle(std::exchange(other.handle, nullptr)), problem(std::move(other.problem)) {}

ModuleLibrary& ModuleLibrary::operator=(ModuleLibrary&& other) noexcept {
    if (this != &other) {
        unload();
        handle = std::exchange(other.handle, nullptr);
        problem = std::move(other.problem);
    }
    return *this;
}

void ModuleLibrary::unload() {
    if (handle != nullptr) {
        ::dlclose(handle);
        handle = nullptr;
    }
}

void* ModuleLibrary::symbol(const char* name) const {
    return handle != nullptr ? ::dlsym(handle, name) : nullptr;
}

bool ModuleLibrary::isMapped(const std::string& path) {
    void* again = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (again == nullptr) {
        return false;
    }
    ::dlclose(again); // NOLOAD still counts a reference
    return true;
}

std::string ModuleLibrary::fileHolding(const void* address) {
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return info.dli_fname;
}

} // namespace vantor::test
