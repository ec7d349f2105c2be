#include "platform/module_path.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace vantor::platform {

std::string modulePathContaining(const void* address) {
    Dl_info info{};
    // dladdr only looks the address up; the module's reference count stays as it is.
    if (address == nullptr || ::dladdr(address, &info) == 0 || info.dli_fname == nullptr ||
        info.dli_fname[0] == '\0') {
        return {};
    }
    // The name is whatever the loader was given (a host may dlopen a relative path), so it is
    // made absolute here, while the process's current folder still matches.
    char* resolved = ::realpath(info.dli_fname, nullptr);
    if (resolved == nullptr) {
        return {};
    }
    std::string path(resolved);
    std::free(resolved);
    return path;
}

std::string processExecutablePath() {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
        return {};
    }
    return std::string(buffer, static_cast<std::size_t>(length));
}

} // namespace vantor::platform
