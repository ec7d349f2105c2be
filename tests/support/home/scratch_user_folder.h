#pragma once
// A fresh per-user folder for one test: a new temporary folder whose "home" HOME points to,
// with XDG_CONFIG_HOME at its ".config", so reports, settings, the cooldown and downloads never
// touch the real home. Requests to 127.0.0.1 are never handed to a proxy. The environment is
// put back afterwards and the folder removed.

#include "home/restored_variable.h"
#include "home/scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace vantor::test {

class ScratchUserFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.emplace();
        ASSERT_FALSE(folder_->path().empty()) << "no temporary folder could be made";
        ::setenv("HOME", home().c_str(), 1);
        // The configuration base exists, as on any used account; the product's own folder does
        // not yet.
        std::filesystem::create_directories(home() / ".config");
        ::setenv("XDG_CONFIG_HOME", (home() / ".config").c_str(), 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        ::setenv("no_proxy", "127.0.0.1", 1);
    }
    void TearDown() override { folder_.reset(); }

    // The temporary folder; the home lies inside it, beside whatever else a test puts there.
    std::filesystem::path scratch() const { return folder_->path(); }
    std::filesystem::path home() const { return scratch() / "home"; }
    std::filesystem::path makerFolder() const { return home() / ".config" / "VantorAudio"; }

    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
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
    std::optional<ScratchFolder> folder_;
};

} // namespace vantor::test
