#include "platform/user_folders.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace vantor::platform {

namespace {

bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

} // namespace

std::string userDataFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (isAbsolute(config)) {
        return config;
    }
    const char* home = std::getenv("HOME");
    if (isAbsolute(home)) {
        return joinPath(home, ".config");
    }
    return {};
}

std::string makerFolder() {
    const std::string base = userDataFolder();
    if (base.empty()) {
        return {};
    }
    // The base may not exist yet on a fresh account.
    createFolder(base);
    std::string folder = joinPath(base, "VantorAudio");
    createFolder(folder);
    return folder;
}

bool createFolder(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    if (::mkdir(path.c_str(), 0755) == 0) {
        return true;
    }
    struct stat info {};
    return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

} // namespace vantor::platform
