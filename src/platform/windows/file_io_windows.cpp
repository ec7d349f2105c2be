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

// What a text-mode stream ("a", "w") writes on Windows: every line feed as CR LF.
bool writeAsText(HANDLE file, std::string_view bytes) noexcept {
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
            return false;
        }
        bytes.remove_prefix(take);
    }
    return true;
}

// Two processes or threads saving the same file at once never share a temporary name, and
// neither does one thread holding two replacements of it, as on Linux.
constexpr int kTemporaryNameAttempts = 100;

std::string temporaryNameFor(const std::string& path, int attempt) {
    return path + "." + std::to_string(::GetCurrentProcessId()) + "-" +
           std::to_string(::GetCurrentThreadId()) + "-" + std::to_string(attempt) + ".tmp";
}

// The system's text for the last error, with its number.
std::string systemError() {
    const DWORD code = ::GetLastError();
    wchar_t text[512];
    DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, code, 0, text, 512, nullptr);
    while (length > 0 && (text[length - 1] == L'\n' || text[length - 1] == L'\r' ||
                          text[length - 1] == L' ' || text[length - 1] == L'.')) {
        --length;
    }
    const std::string described = windows::narrow(std::wstring_view(text, length));
    return (described.empty() ? std::string("error") : described) + " (" + std::to_string(code) +
           ")";
}

// Flushes a file written by someone else (through its name) to the disk. FlushFileBuffers
// needs a handle with write access.
bool flushFile(const std::wstring& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool flushed = ::FlushFileBuffers(file) != 0;
    return ::CloseHandle(file) != 0 && flushed;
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

namespace {

enum class Content { Bytes, Text };

bool replaceWith(const std::string& path, std::string_view bytes, Content content) {
    FileReplacement replacement;
    if (!replacement.create(path)) {
        return false;
    }
    const HANDLE file = ::CreateFileW(windows::widen(replacement.path()).c_str(), GENERIC_WRITE, 0,
                                      nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool written = content == Content::Text ? writeAsText(file, bytes)
                                                  : writeAll(file, bytes.data(), bytes.size());
    return ::CloseHandle(file) != 0 && written && replacement.commit();
}

} // namespace

bool replaceFile(const std::string& path, std::string_view bytes) {
    return replaceWith(path, bytes, Content::Bytes);
}

bool replaceTextFile(const std::string& path, std::string_view text) {
    return replaceWith(path, text, Content::Text);
}

FileReplacement::~FileReplacement() {
    discard();
}

bool FileReplacement::create(const std::string& destination) {
    discard();
    lastError.clear();
    if (destination.empty()) {
        lastError = "no file name";
        return false;
    }
    destinationPath = destination;
    // Beside the destination, so that the move stays on one volume.
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        std::string candidate = temporaryNameFor(destination, attempt);
        const std::wstring wide = windows::widen(candidate);
        if (wide.empty()) {
            lastError = "not a UTF-8 path";
            return false;
        }
        const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file);
            temporaryPath = std::move(candidate);
            return true;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) {
            break;
        }
    }
    lastError = systemError();
    return false;
}

bool FileReplacement::commit() {
    if (temporaryPath.empty()) {
        lastError = "nothing to commit";
        return false;
    }
    const std::wstring temporary = windows::widen(temporaryPath);
    const std::wstring target = windows::widen(destinationPath);
    // Write-through: the move is on the disk when the call returns (the folder flush of Linux).
    if (target.empty() || !flushFile(temporary) ||
        ::MoveFileExW(temporary.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        lastError = target.empty() ? std::string("not a UTF-8 path") : systemError();
        discard();
        return false;
    }
    temporaryPath.clear();
    return true;
}

void FileReplacement::discard() {
    if (!temporaryPath.empty()) {
        ::DeleteFileW(windows::widen(temporaryPath).c_str());
        temporaryPath.clear();
    }
}

std::optional<std::string> readWholeFile(const std::string& path) {
    const std::wstring wide = windows::widen(path);
    if (wide.empty()) {
        return std::nullopt;
    }
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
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
