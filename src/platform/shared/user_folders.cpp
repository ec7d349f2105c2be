// The folder rules that are the same on every system; where the user folder is and how a
// folder is made are the system's (user_folders_<system>.cpp).
#include "platform/user_folders.h"

#include "platform/shared/path_separator.h"

#include <cstring>

namespace vantor::platform {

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
    if (!path.empty() && !isPathSeparator(path.back())) {
        path += pathSeparator();
    }
    path += name;
    return path;
}

bool appendPathPart(char* buffer, std::size_t capacity, const char* name) noexcept {
    if (buffer == nullptr || name == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(buffer);
    const bool needsSeparator = length > 0 && !isPathSeparator(buffer[length - 1]);
    const std::size_t total = length + (needsSeparator ? 1 : 0) + std::strlen(name);
    if (total >= capacity) {
        return false;
    }
    if (needsSeparator) {
        buffer[length] = pathSeparator();
        buffer[length + 1] = '\0';
    }
    std::strcat(buffer, name);
    return true;
}

} // namespace vantor::platform
