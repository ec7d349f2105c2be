#include "platform/user_folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace vantor::platform {

namespace {

constexpr const char* kConfigBelowHome = ".config";

bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// getenv reads the environment in place: no allocation, no lock.
const char* configVariable() noexcept {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    return isAbsolute(config) ? config : nullptr;
}

const char* homeVariable() noexcept {
    const char* home = std::getenv("HOME");
    return isAbsolute(home) ? home : nullptr;
}

} // namespace

bool userDataFolderInto(char* buffer, std::size_t capacity) noexcept {
    if (buffer == nullptr || capacity == 0) {
        return false;
    }
    buffer[0] = '\0';
    if (const char* config = configVariable()) {
        if (std::strlen(config) >= capacity) {
            return false;
        }
        std::strcpy(buffer, config);
        return true;
    }
    const char* home = homeVariable();
    if (home == nullptr || std::strlen(home) >= capacity) {
        return false;
    }
    std::strcpy(buffer, home);
    if (!appendPathPart(buffer, capacity, kConfigBelowHome)) {
        buffer[0] = '\0';
        return false;
    }
    return true;
}

bool createFolderAt(const char* path) noexcept {
    if (path == nullptr || path[0] == '\0') {
        return false;
    }
    // Only the user enters the folders made here (reports name the user's files); a folder
    // that already exists keeps whatever access its owner gave it.
    if (::mkdir(path, 0700) == 0) {
        return true;
    }
    struct stat info {};
    return errno == EEXIST && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace vantor::platform
