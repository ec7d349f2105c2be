#pragma once
// The Windows form of the shield tests' per-user folder: APPDATA names it. The folder's name
// holds characters outside ASCII, so every path has to stay wide end to end. APPDATA is saved
// at construction and put back at destruction.

#include <filesystem>
#include <optional>
#include <string>
#include <windows.h>

namespace vantor::test {

class UserFolderEnvironment {
public:
    UserFolderEnvironment() {
        wchar_t value[32768];
        const DWORD length = ::GetEnvironmentVariableW(L"APPDATA", value, 32768);
        if (length > 0 && length < 32768) {
            saved_ = std::wstring(value, length);
        }
    }
    ~UserFolderEnvironment() {
        ::SetEnvironmentVariableW(L"APPDATA", saved_ ? saved_->c_str() : nullptr);
    }
    UserFolderEnvironment(const UserFolderEnvironment&) = delete;
    UserFolderEnvironment& operator=(const UserFolderEnvironment&) = delete;

    // A new empty folder that only this test uses; empty when none could be made.
    static std::filesystem::path freshFolder() {
        static int serial = 0;
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() /
            (L"vantor-shield-\u00DCnic\u00F8de-\u6D4B\u8BD5-" +
             std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++serial));
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        if (!std::filesystem::create_directories(folder, error)) {
            return {};
        }
        return folder;
    }

    void pointAt(const std::filesystem::path& folder) {
        ::SetEnvironmentVariableW(L"APPDATA", folder.c_str());
    }
    void remove() { ::SetEnvironmentVariableW(L"APPDATA", nullptr); }

private:
    std::optional<std::wstring> saved_;
};

} // namespace vantor::test
