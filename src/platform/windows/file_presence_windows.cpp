#include "platform/file_presence.h"
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace vantor::platform {

bool pathExists(const std::string& path) {
    const std::wstring wide = windows::widen(path);
    return !wide.empty() && ::GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace vantor::platform
