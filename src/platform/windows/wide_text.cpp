#include "platform/windows/wide_text.h"

#include <climits>
#include <windows.h>

namespace vantor::platform::windows {

bool widenInto(const char* utf8, wchar_t* out, std::size_t capacity) noexcept {
    if (out == nullptr || capacity == 0 || capacity > INT_MAX) {
        return false;
    }
    out[0] = L'\0';
    if (utf8 == nullptr) {
        return false;
    }
    // -1: the terminating zero is converted too.
    const int written = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, out,
                                              static_cast<int>(capacity));
    if (written <= 0) {
        out[0] = L'\0';
        return false;
    }
    return true;
}

bool narrowInto(const wchar_t* wide, char* out, std::size_t capacity) noexcept {
    if (out == nullptr || capacity == 0 || capacity > INT_MAX) {
        return false;
    }
    out[0] = '\0';
    if (wide == nullptr) {
        return false;
    }
    const int written = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, static_cast<int>(capacity),
                                              nullptr, nullptr);
    if (written <= 0) {
        out[0] = '\0';
        return false;
    }
    return true;
}

namespace {

std::wstring widenWith(std::string_view utf8, DWORD flags) {
    if (utf8.empty() || utf8.size() > INT_MAX) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    const int needed = ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
    if (needed <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, wide.data(), needed);
    return wide;
}

} // namespace

std::wstring widen(std::string_view utf8) {
    return widenWith(utf8, MB_ERR_INVALID_CHARS);
}

std::wstring widenForDisplay(std::string_view utf8) {
    return widenWith(utf8, 0);
}

std::string narrow(std::wstring_view wide) {
    if (wide.empty() || wide.size() > INT_MAX) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int needed =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(needed), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), needed, nullptr, nullptr);
    return text;
}

} // namespace vantor::platform::windows
