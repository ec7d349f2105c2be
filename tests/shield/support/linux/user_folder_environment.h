#pragma once
// The Linux form of the shield tests' per-user folder: XDG_CONFIG_HOME names it, and HOME (its
// .config) would stand in when that is unset. Both are saved at construction and put back at
// destruction; the folder is the shared scratch folder, removed with the object.

#include "home/restored_variable.h"
#include "home/scratch_folder.h"

#include <cstdlib>
#include <filesystem>

namespace vantor::test {

class UserFolderEnvironment {
public:
    // A new empty folder that only this test uses; empty when none could be made.
    std::filesystem::path freshFolder() const { return folder_.path(); }

    void pointAt(const std::filesystem::path& folder) {
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    // Neither variable that could name a per-user folder is set.
    void remove() {
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("HOME");
    }

private:
    RestoredVariable savedConfig_{"XDG_CONFIG_HOME"};
    RestoredVariable savedHome_{"HOME"};
    ScratchFolder folder_{"vantor-shield"};
};

} // namespace vantor::test
