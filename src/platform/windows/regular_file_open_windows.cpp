#include "platform/windows/regular_file_open.h"
#include "platform/windows/wide_text.h"

namespace vantor::platform {

HANDLE openRegularFileForReading(const std::string& path, LinkRule links) {
    const std::wstring wide = windows::widen(path);
    if (wide.empty()) {
        return INVALID_HANDLE_VALUE;
    }
    const DWORD linkFlag = links == LinkRule::Refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
    const HANDLE file = ::CreateFileW(
        wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | linkFlag, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return INVALID_HANDLE_VALUE;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    constexpr DWORD kNotAFile =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT;
    if (::GetFileType(file) != FILE_TYPE_DISK || ::GetFileInformationByHandle(file, &info) == 0 ||
        (info.dwFileAttributes & kNotAFile) != 0) {
        ::CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

} // namespace vantor::platform
