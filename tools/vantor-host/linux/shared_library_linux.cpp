#include "shared_library.h"

#include <dlfcn.h>

namespace vantor::host {

SharedLibrary::~SharedLibrary() {
    close();
}

bool SharedLibrary::open(const std::string& path) {
    close();
    // dlopen searches the library path for names without a slash; a plug-in path never means that.
    const std::string loadPath = path.find('/') == std::string::npos ? "./" + path : path;
    // Bind everything now so that a plug-in with missing symbols fails here, not mid-render.
    handle = ::dlopen(loadPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        lastError = reason != nullptr ? reason : "unknown loader error";
        return false;
    }
    lastError.clear();
    return true;
}

void SharedLibrary::close() {
    if (handle != nullptr) {
        ::dlclose(handle);
        handle = nullptr;
    }
}

void* SharedLibrary::symbol(const char* name) const {
    if (handle == nullptr) {
        return nullptr;
    }
    return ::dlsym(handle, name);
}

} // namespace vantor::host
