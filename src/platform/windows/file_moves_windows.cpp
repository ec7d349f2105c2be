#include "platform/file_moves.h"
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace vantor::platform {

bool renameFile(const std::string& from, const std::string& to) {
    const std::wstring source = windows::widen(from);
    const std::wstring target = windows::widen(to);
    // Replaces an existing target in one step, as rename() does on Linux.
    return !source.empty() && !target.empty() &&
           ::MoveFileExW(source.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool removeFile(const std::string& path) {
    const std::wstring wide = windows::widen(path);
    return !wide.empty() && ::DeleteFileW(wide.c_str()) != 0;
}

} // namespace vantor::platform
