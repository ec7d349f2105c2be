#pragma once
// A fresh per-user folder for one test: XDG_CONFIG_HOME and HOME point into a new temporary
// folder, so reports, cooldown and settings never touch the real home. The environment is put
// back afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vantor::testing {

class RestoredVariable {
public:
    explicit RestoredVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            value_ = value;
        }
    }
    ~RestoredVariable() {
        if (value_) {
            ::setenv(name_, value_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    RestoredVariable(const RestoredVariable&) = delete;
    RestoredVariable& operator=(const RestoredVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> value_;
};

class ScratchUserFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantor-diagnostics-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        ::setenv("HOME", home_.c_str(), 1);
        // The configuration base exists, as on any used account; the product's own folder does
        // not yet.
        std::filesystem::create_directories(home_ / ".config");
        ::setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
        // Requests to the test relays must never be handed to a proxy.
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        ::setenv("no_proxy", "127.0.0.1", 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

    std::filesystem::path home() const { return home_; }
    std::filesystem::path makerFolder() const { return home_ / ".config" / "VantorAudio"; }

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
    RestoredVariable savedHome_{"HOME"};
    RestoredVariable savedConfig_{"XDG_CONFIG_HOME"};
    RestoredVariable savedNoProxy_{"NO_PROXY"};
    RestoredVariable savedLowerNoProxy_{"no_proxy"};
    std::filesystem::path home_;
};

} // namespace vantor::testing
