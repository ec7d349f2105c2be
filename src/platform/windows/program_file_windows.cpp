#include "platform/program_file.h"
#include "platform/windows/wide_text.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace vantor::platform {

// Shared for reading only: while it is open nobody can write, rename or delete the file, so
// the program started later from this path (started_programs.h) is the one that was checked.
bool ProgramFile::open(const std::string& path, std::size_t maxBytes) {
    close();
    const std::wstring wide = windows::widen(path);
    if (wide.empty()) {
        return false;
    }
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file) != FILE_TYPE_DISK || ::GetFileInformationByHandle(file, &info) == 0 ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        ((static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow) > maxBytes) {
        ::CloseHandle(file);
        return false;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(file);
        return false;
    }
    descriptor = fd;
    return true;
}

void ProgramFile::close() {
    if (descriptor >= 0) {
        ::_close(descriptor); // closes the handle too
        descriptor = -1;
    }
}

bool ProgramFile::readContent(std::string& bytes, std::size_t maxBytes) const {
    bytes.clear();
    if (descriptor < 0) {
        return false;
    }
    const auto file = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    std::string chunk(65536, '\0');
    uint64_t offset = 0;
    for (;;) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        if (::ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &got, &at) == 0) {
            if (::GetLastError() == ERROR_HANDLE_EOF) {
                return true;
            }
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (bytes.size() + got > maxBytes) {
            bytes.clear();
            return false;
        }
        bytes.append(chunk.data(), got);
        offset += got;
    }
}

} // namespace vantor::platform
