#include "platform/file_io.h"
#include "platform/shared/file_replacement_steps.h"
#include "platform/user_folders.h"
#include "platform/windows/regular_file_open.h"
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

NewFileOutcome createNewFile(const std::string& path, FileAccess /*access*/, std::string& error) {
    const std::wstring wide = windows::widen(path);
    if (wide.empty()) {
        error = "not a UTF-8 path";
        return NewFileOutcome::Failed;
    }
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file);
        return NewFileOutcome::Created;
    }
    const bool taken = ::GetLastError() == ERROR_FILE_EXISTS;
    error = systemError();
    return taken ? NewFileOutcome::NameTaken : NewFileOutcome::Failed;
}

bool moveIntoPlace(const std::string& temporary, const std::string& destination,
                   std::string& error) {
    const std::wstring from = windows::widen(temporary);
    const std::wstring target = windows::widen(destination);
    // Write-through: the move is on the disk when the call returns (the folder flush of Linux).
    if (target.empty() || !flushFile(from) ||
        ::MoveFileExW(from.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        error = target.empty() ? std::string("not a UTF-8 path") : systemError();
        return false;
    }
    return true;
}

void removeTemporaryFile(const std::string& path) {
    ::DeleteFileW(windows::widen(path).c_str());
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

std::optional<std::string> readRegularFile(const std::string& path, const RegularFileRule& rule) {
    const HANDLE file = openRegularFileForReading(path, rule.links);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    // One byte past the cap tells an over-cap file from one of exactly the cap.
    const std::size_t wanted = rule.maxBytes + (rule.overCap == OverCapRule::Refuse ? 1 : 0);
    std::string content;
    char chunk[kReadChunk];
    bool failed = false;
    while (content.size() < wanted) {
        const std::size_t room = wanted - content.size();
        DWORD got = 0;
        if (::ReadFile(file, chunk, static_cast<DWORD>(room < sizeof chunk ? room : sizeof chunk),
                       &got, nullptr) == 0) {
            failed = true;
            break;
        }
        if (got == 0) {
            break;
        }
        content.append(chunk, got);
    }
    ::CloseHandle(file);
    if (failed || content.size() > rule.maxBytes) {
        return std::nullopt;
    }
    return content;
}

} // namespace vantor::platform
