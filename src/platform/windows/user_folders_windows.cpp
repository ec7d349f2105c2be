#include "platform/user_folders.h"
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace vantor::platform {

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
