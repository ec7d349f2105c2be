#include "diagnostics/shield_log_tail.h"

#include "platform/file_tail.h"
#include "platform/user_folders.h"
#include "shield/fault_log.h"

#include <optional>
#include <utility>

namespace vantor::diagnostics {

std::string readShieldLogTail() {
    const std::string userFolder = platform::userDataFolder();
    if (userFolder.empty()) {
        return kNoUserFolderText;
    }
    // Built by hand rather than through the shield's faultLogPath(), which creates the folders:
    // a report only reads.
    const std::string path =
        platform::joinPath(platform::joinPath(platform::joinPath(userFolder, "VantorAudio"),
                                              shield::kFaultReportFolder),
                           shield::kFaultLogFileName);
    std::optional<std::string> tail = platform::readFileTail(path, kShieldTailBytes);
    if (!tail || tail->empty()) {
        return kNoFaultsText;
    }
    return std::move(*tail);
}

} // namespace vantor::diagnostics
