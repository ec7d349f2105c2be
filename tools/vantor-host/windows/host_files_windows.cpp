#include "host_files.h"
#include "platform/windows/wide_text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <io.h>
#include <windows.h>
// shellapi.h builds on the types of windows.h.
#include <shellapi.h>

namespace vantor::host {

namespace {

using platform::windows::narrow;
using platform::windows::widen;

// Longest module path GetModuleFileNameW is given room for (the long-path limit).
constexpr DWORD kPathCapacity = 32768;
constexpr DWORD kMessageCapacity = 512;

std::string environmentFolder(const wchar_t* name) {
    const wchar_t* value = ::_wgetenv(name);
    return value != nullptr && value[0] != L'\0' ? narrow(value) : std::string{};
}

} // namespace

FileCheck checkReadableFile(const std::string& path) {
    const std::wstring wide = widen(path);
    if (wide.empty()) {
        ::SetLastError(ERROR_INVALID_NAME);
        return FileCheck::kMissing;
    }
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                       error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH
                   ? FileCheck::kMissing
                   : FileCheck::kUnreadable;
    }
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return FileCheck::kNotAFile;
    }
    // Opened for reading as the readers will open it; a device name (NUL, COM1) is no disk file.
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return FileCheck::kUnreadable;
    }
    const bool onDisk = ::GetFileType(file) == FILE_TYPE_DISK;
    ::CloseHandle(file);
    return onDisk ? FileCheck::kReadable : FileCheck::kNotAFile;
}

std::string lastSystemError() {
    // Win32 calls leave their error in GetLastError; the C runtime's (fread, fwrite) in errno.
    const DWORD code = ::GetLastError();
    if (code == ERROR_SUCCESS) {
        return std::strerror(errno);
    }
    wchar_t text[kMessageCapacity];
    DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, code, 0, text, kMessageCapacity, nullptr);
    while (length > 0 && (text[length - 1] == L'\n' || text[length - 1] == L'\r' ||
                          text[length - 1] == L' ' || text[length - 1] == L'.')) {
        --length;
    }
    std::string described = narrow(std::wstring_view(text, length));
    // Messages with inserts ("Bad EXE format for %1") are read without them.
    if (const std::size_t insert = described.find("%1"); insert != std::string::npos) {
        described.replace(insert, 2, "the file");
    }
    return (described.empty() ? std::string("system error") : described) + " (" +
           std::to_string(code) + ")";
}

std::vector<std::string> bundledPluginFolders() {
    std::wstring path(kPathCapacity, L'\0');
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), kPathCapacity);
    if (length == 0 || length >= kPathCapacity) {
        return {};
    }
    path.resize(length);
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos) {
        return {};
    }
    return {narrow(path.substr(0, separator))};
}

std::vector<std::string> installedPluginFolders() {
    std::vector<std::string> folders;
    if (const std::string common = environmentFolder(L"CommonProgramFiles"); !common.empty()) {
        folders.push_back(common + "\\VST2");
    }
    if (const std::string programs = environmentFolder(L"ProgramFiles"); !programs.empty()) {
        folders.push_back(programs + "\\VstPlugins");
        folders.push_back(programs + "\\Steinberg\\VstPlugins");
    }
    return folders;
}

std::FILE* openFile(const std::string& path, const char* mode) {
    const std::wstring widePath = widen(path);
    const std::wstring wideMode = widen(mode);
    if (widePath.empty() || wideMode.empty()) {
        ::SetLastError(ERROR_INVALID_NAME);
        return nullptr;
    }
    return ::_wfopen(widePath.c_str(), wideMode.c_str());
}

std::vector<std::string> commandArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        return {argv + 1, argv + argc};
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(narrow(wide[i]));
    }
    ::LocalFree(wide);
    return arguments;
}

bool standardErrorIsTerminal() {
    return ::_isatty(::_fileno(stderr)) != 0;
}

int standardErrorColumns() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(::GetStdHandle(STD_ERROR_HANDLE), &info) == 0) {
        return 0;
    }
    return info.srWindow.Right - info.srWindow.Left + 1;
}

} // namespace vantor::host
