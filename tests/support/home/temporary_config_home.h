#pragma once
// A fresh folder that XDG_CONFIG_HOME names while the object lives, for a test whose per-user
// files (crash vault, fault log) must be its own: the tests of a suite run side by side. The
// variable is put back and the folder removed afterwards.

#include "home/restored_variable.h"
#include "home/scratch_folder.h"

#include <cstdlib>
#include <filesystem>

namespace vantor::test {

class TemporaryConfigHome {
public:
    TemporaryConfigHome() {
        if (!folder_.path().empty()) {
            ::setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
        }
    }
    TemporaryConfigHome(const TemporaryConfigHome&) = delete;
    TemporaryConfigHome& operator=(const TemporaryConfigHome&) = delete;

    // Empty when no folder could be made (the variable is then unchanged).
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    // Made after the variable is saved, and so removed before it is put back.
    RestoredVariable variable_{"XDG_CONFIG_HOME"};
    ScratchFolder folder_{"vantor-config"};
};

} // namespace vantor::test
