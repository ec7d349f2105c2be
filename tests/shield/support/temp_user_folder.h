#pragma once
// Points the per-user folder at a fresh temporary folder for one test, so nothing the shield
// writes can reach the real one; puts the environment back afterwards. How the folder is named
// to the product is the system's own form of UserFolderEnvironment.

#include "user_folder_environment.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace vantor::test {

// UTF-8 form of a path, as the product's interfaces take and give them.
inline std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

class TempUserFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = environment_.freshFolder();
        ASSERT_FALSE(root_.empty()) << "no temporary folder could be made";
        environment_.pointAt(root_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // No per-user folder at all.
    void removeUserFolder() { environment_.remove(); }
    // The per-user folder named somewhere else, e.g. a path of a chosen length.
    void pointUserFolderAt(const std::filesystem::path& folder) { environment_.pointAt(folder); }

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
    UserFolderEnvironment environment_;
    std::filesystem::path root_;
};

} // namespace vantor::test
