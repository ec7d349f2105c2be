#pragma once
// A fresh folder that XDG_CONFIG_HOME names while the object lives, for a test whose per-user
// files (crash vault, fault log) must be its own: the tests of a suite run side by side. The
// variable is put back and the folder removed afterwards.

#include "home/restored_variable.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace vantor::test {

class TemporaryConfigHome {
public:
    TemporaryConfigHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantor-config-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
            ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        }
    }
    ~TemporaryConfigHome() {
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    TemporaryConfigHome(const TemporaryConfigHome&) = delete;
    TemporaryConfigHome& operator=(const TemporaryConfigHome&) = delete;

    // Empty when no folder could be made (the variable is then unchanged).
    const std::filesystem::path& path() const { return folder_; }

private:
    RestoredVariable variable_{"XDG_CONFIG_HOME"};
    std::filesystem::path folder_;
};

} // namespace vantor::test
