#include "platform/file_io.h"

#include "platform/user_folders.h"
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace vantor::platform {

namespace {

constexpr std::size_t kReadChunk = 4096;
// Text-mode appends are translated in pieces of this many bytes (at most twice that written).
constexpr std::size_t kTextChunk = 512;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool writeAll(HANDLE file, const char* bytes, std::size_t size) noexcept {
    while (size > 0) {
        const DWORD piece = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
        DWORD written = 0;
        if (::WriteFile(file, bytes, piece, &written, nullptr) == 0 || written == 0) {
            return false;
        }
        bytes += written;
        size -= written;
    }
    return true;
}

// What a text-mode stream ("a") writes on Windows: every line feed as CR LF.
void writeAsText(HANDLE file, std::string_view bytes) noexcept {
    char translated[2 * kTextChunk];
    while (!bytes.empty()) {
        const std::size_t take = bytes.size() < kTextChunk ? bytes.size() : kTextChunk;
        std::size_t length = 0;
        for (std::size_t i = 0; i < take; ++i) {
            if (bytes[i] == '\n') {
                translated[length++] = '\r';
            }
            translated[length++] = bytes[i];
        }
        if (!writeAll(file, translated, length)) {
            return;
        }
        bytes.remove_prefix(take);
    }
}

// One temporary name per process and thread, as on Linux.
std::wstring temporaryNameFor(const std::wstring& path) {
    return path + L"." + std::to_wstring(::GetCurrentProcessId()) + L"-" +
           std::to_wstring(::GetCurrentThreadId()) + L".tmp";
}

} // namespace

bool appendToFile(const std::string& path, std::string_view bytes) {
    return appendToFileAt(path.c_str(), bytes);
}

bool appendToFileAt(const char* path, std::string_view bytes) noexcept {
    wchar_t wide[kPathCapacity];
    if (path == nullptr || path[0] == '\0' || !windows::widenInto(path, wide, kPathCapacity)) {
        return false;
    }
    // FILE_APPEND_DATA alone: every write lands at the end, whoever else appends.
    const HANDLE file = ::CreateFileW(wide, FILE_APPEND_DATA, kShareAll, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    writeAsText(file, bytes);
    ::CloseHandle(file);
    return true;
}

bool replaceFile(const std::string& path, std::string_view bytes) {
    const std::wstring target = windows::widen(path);
    if (target.empty()) {
        return false;
    }
    const std::wstring temporary = temporaryNameFor(target);
    const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool complete = writeAll(file, bytes.data(), bytes.size()) && ::FlushFileBuffers(file) != 0;
    complete = ::CloseHandle(file) != 0 && complete;
    // Write-through: the move is on the disk when the call returns (the folder flush of Linux).
    if (!complete || ::MoveFileExW(temporary.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    const std::wstring wide = windows::widen(path);
    if (wide.empty()) {
        return std::nullopt;
    }
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::string content;
    char chunk[kReadChunk];
    for (;;) {
        DWORD got = 0;
        if (::ReadFile(file, chunk, sizeof chunk, &got, nullptr) == 0) {
            ::CloseHandle(file);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        content.append(chunk, got);
    }
    ::CloseHandle(file);
    return content;
}

std::optional<uint64_t> regularFileSize(const std::string& path) {
    const std::wstring wide = windows::widen(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (wide.empty() || ::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data) == 0 ||
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return std::nullopt;
    }
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

} // namespace vantor::platform
