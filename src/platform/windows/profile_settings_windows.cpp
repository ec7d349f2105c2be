#include "platform/profile_settings.h"
#include "platform/windows/wide_text.h"

#include <vector>
#include <windows.h>

namespace vantor::platform {

// The profile-string function itself. `capacity` counts UTF-16 units here (the buffer that
// function fills), then the value goes back to UTF-8.
std::string readProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view fallback,
                              std::size_t capacity) {
    const std::string fallbackText(fallback.substr(0, capacity == 0 ? 0 : capacity - 1));
    const std::wstring file = windows::widen(path);
    const std::wstring sectionName = windows::widen(section);
    const std::wstring keyName = windows::widen(key);
    if (capacity == 0 || file.empty() || sectionName.empty() || keyName.empty() ||
        capacity > 65536) {
        return fallbackText;
    }
    // The profile function opens the file itself and would read a pipe or a device as readily
    // as a file: it only gets a path that the guarded read took for a settings file.
    if (!readRegularFile(path, kSettingsFileRule)) {
        return fallbackText;
    }
    const std::wstring fallbackWide = windows::widen(fallback);
    std::vector<wchar_t> value(capacity, L'\0');
    const DWORD length =
        ::GetPrivateProfileStringW(sectionName.c_str(), keyName.c_str(), fallbackWide.c_str(),
                                   value.data(), static_cast<DWORD>(capacity), file.c_str());
    return windows::narrow(std::wstring_view(value.data(), length));
}

} // namespace vantor::platform
