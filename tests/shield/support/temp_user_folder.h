#pragma once
// Points the per-user folder at a fresh temporary folder for one test, so nothing the shield
// writes can reach the real home; restores the environment afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vantor::testing {

class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            value_ = value;
        }
    }
    ~SavedVariable() {
        if (value_) {
            ::setenv(name_, value_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> value_;
};

class TempUserFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantor-shield-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        ::setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // No per-user folder at all: neither variable that could name one is set.
    void removeUserFolder() {
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("HOME");
    }

    std::filesystem::path root() const { return root_; }
    std::filesystem::path makerFolder() const { return root_ / "VantorAudio"; }
    std::filesystem::path logFile() const {
        return makerFolder() / "CrashReports" / "host_shield_log.txt";
    }
    std::filesystem::path vaultFile() const {
        return makerFolder() / "CrashVault" / "VantorDrive_session.chnk";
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
    SavedVariable savedConfig_{"XDG_CONFIG_HOME"};
    SavedVariable savedHome_{"HOME"};
    std::filesystem::path root_;
};

} // namespace vantor::testing
