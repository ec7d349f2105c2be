#pragma once
// The Windows form of the shield tests' per-user folder: APPDATA points at a fresh folder for
// one test (its name holds characters outside ASCII, so every path is wide end to end) and is
// put back afterwards.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <windows.h>

namespace vantor::testing {

class SavedAppData {
public:
    SavedAppData() {
        wchar_t value[32768];
        const DWORD length = ::GetEnvironmentVariableW(L"APPDATA", value, 32768);
        if (length > 0 && length < 32768) {
            saved_ = std::wstring(value, length);
        }
    }
    ~SavedAppData() { ::SetEnvironmentVariableW(L"APPDATA", saved_ ? saved_->c_str() : nullptr); }
    SavedAppData(const SavedAppData&) = delete;
    SavedAppData& operator=(const SavedAppData&) = delete;

private:
    std::optional<std::wstring> saved_;
};

// UTF-8 form of a path, as the product's interfaces take and give them.
inline std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

class TempAppData : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        root_ = std::filesystem::temp_directory_path() /
                (L"vantor-shield-\u00DCnic\u00F8de-\u6D4B\u8BD5-" +
                 std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++serial));
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        ASSERT_TRUE(std::filesystem::create_directories(root_));
        ::SetEnvironmentVariableW(L"APPDATA", root_.c_str());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    void removeUserFolder() { ::SetEnvironmentVariableW(L"APPDATA", nullptr); }

    std::filesystem::path root() const { return root_; }
    std::filesystem::path makerFolder() const { return root_ / L"VantorAudio"; }
    std::filesystem::path logFile() const {
        return makerFolder() / L"CrashReports" / L"host_shield_log.txt";
    }
    std::filesystem::path vaultFile() const {
        return makerFolder() / L"CrashVault" / L"VantorDrive_session.chnk";
    }

    static std::string readFile(const std::filesystem::path& path) {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (error) {
            return {};
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        std::ifstream in(path, std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        return bytes;
    }
    static void writeFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    SavedAppData saved_;
    std::filesystem::path root_;
};

// The lines of a CR LF text that start with a prefix, prefix and line end removed.
inline std::vector<std::string> crlfLines(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (line.rfind(prefix, 0) == 0) {
            found.push_back(line.substr(prefix.size()));
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 2;
    }
    return found;
}

} // namespace vantor::testing
