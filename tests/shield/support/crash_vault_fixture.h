#pragma once
// The crash vault cases' fixture on every system: a fresh per-user folder, two sessions of
// different lengths, and the check that a save left nothing but the vault file behind.

#include "temp_user_folder.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace vantor::test {

class CrashVault : public TempUserFolder {
protected:
    static inline const std::string kOldSession = "VANTORDRIVE_V2:3:0.1,0.2,0.3,";
    static inline const std::string kNewSession =
        std::string("VANTORDRIVE_V2:7:") + std::string(400, '5') + ",";

    static std::size_t leftoverTemporaryFiles(const std::filesystem::path& folder) {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename() != "VantorDrive_session.chnk") {
                ++count;
            }
        }
        return count;
    }
};

} // namespace vantor::test
