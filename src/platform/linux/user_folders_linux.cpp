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

std::string userDataFolder() {
    // One rule for where the folder is, shared with the fault path's fixed buffers; a path
    // longer than the system's limit could not be opened anyway.
    char folder[kPathCapacity];
    return userDataFolderInto(folder, sizeof folder) ? std::string(folder) : std::string();
}

std::string makerFolderPath() {
    const std::string base = userDataFolder();
    return base.empty() ? std::string() : joinPath(base, kMakerFolderName);
}

std::string makerFolder() {
    const std::string base = userDataFolder();
    if (base.empty()) {
        return {};
    }
    // The base may not exist yet on a fresh account.
    createFolder(base);
    std::string folder = joinPath(base, kMakerFolderName);
    createFolder(folder);
    return folder;
}

bool createFolder(const std::string& path) {
    return createFolderAt(path.c_str());
}

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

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

bool appendPathPart(char* buffer, std::size_t capacity, const char* name) noexcept {
    if (buffer == nullptr || name == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(buffer);
    const bool needsSeparator = length > 0 && buffer[length - 1] != '/';
    const std::size_t total = length + (needsSeparator ? 1 : 0) + std::strlen(name);
    if (total >= capacity) {
        return false;
    }
    if (needsSeparator) {
        buffer[length] = '/';
        buffer[length + 1] = '\0';
    }
    std::strcat(buffer, name);
    return true;
}

bool createFolderAt(const char* path) noexcept {
    if (path == nullptr || path[0] == '\0') {
        return false;
    }
    if (::mkdir(path, 0755) == 0) {
        return true;
    }
    struct stat info {};
    return errno == EEXIST && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace vantor::platform
