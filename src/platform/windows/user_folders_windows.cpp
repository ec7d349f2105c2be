#include "platform/user_folders.h"

#include "platform/windows/wide_text.h"

#include <cstring>
#include <windows.h>

namespace vantor::platform {

namespace {

constexpr char kSeparator = '\\';

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

} // namespace

std::string userDataFolder() {
    // One rule for where the folder is, shared with the fault path's fixed buffers.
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
    if (!path.empty() && !isSeparator(path.back())) {
        path += kSeparator;
    }
    path += name;
    return path;
}

bool userDataFolderInto(char* buffer, std::size_t capacity) noexcept {
    if (buffer == nullptr || capacity == 0) {
        return false;
    }
    buffer[0] = '\0';
    // The roaming application-data folder, read from the environment in wide characters (the
    // process's own copy: no allocation, no lock beyond the environment's own).
    wchar_t wide[kPathCapacity];
    const DWORD length = ::GetEnvironmentVariableW(L"APPDATA", wide, kPathCapacity);
    if (length == 0 || length >= kPathCapacity) {
        return false;
    }
    return windows::narrowInto(wide, buffer, capacity);
}

bool appendPathPart(char* buffer, std::size_t capacity, const char* name) noexcept {
    if (buffer == nullptr || name == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(buffer);
    const bool needsSeparator = length > 0 && !isSeparator(buffer[length - 1]);
    const std::size_t total = length + (needsSeparator ? 1 : 0) + std::strlen(name);
    if (total >= capacity) {
        return false;
    }
    if (needsSeparator) {
        buffer[length] = kSeparator;
        buffer[length + 1] = '\0';
    }
    std::strcat(buffer, name);
    return true;
}

bool createFolderAt(const char* path) noexcept {
    wchar_t wide[kPathCapacity];
    if (path == nullptr || path[0] == '\0' || !windows::widenInto(path, wide, kPathCapacity)) {
        return false;
    }
    if (::CreateDirectoryW(wide, nullptr) != 0) {
        return true;
    }
    // An existing folder counts as success.
    const DWORD attributes = ::GetFileAttributesW(wide);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace vantor::platform
