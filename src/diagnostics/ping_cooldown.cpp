/*
 * Decides whether a ping may go out and records a yes in the same call, so asking is not free of
 * effect. A refusal leaves the file alone, and repeated attempts therefore do not prolong the
 * wait.
 */
#include "diagnostics/ping_cooldown.h"

#include "platform/file_io.h"
#include "platform/user_folders.h"
#include "platform/wall_clock.h"

#include <cstdlib>
#include <optional>

namespace vantor::diagnostics {

namespace {

// Reads the number the way "%lld" does: leading blanks, an optional sign, digits; anything
// else, or nothing, gives 0.
int64_t lastPingTime(const std::string& path) {
    const std::optional<std::string> text = platform::readWholeFile(path);
    if (!text) {
        return 0;
    }
    return static_cast<int64_t>(std::strtoll(text->c_str(), nullptr, 10));
}

} // namespace

CooldownAnswer checkPingCooldownAt(const std::string& makerFolder, int64_t nowSeconds) {
    if (makerFolder.empty()) {
        return {};
    }
    platform::createFolder(makerFolder);
    const std::string path = platform::joinPath(makerFolder, kCooldownFileName);
    const int64_t last = lastPingTime(path);
    // The subtraction is reached only with 1 <= last <= nowSeconds, so it cannot overflow.
    if (last < 1 || nowSeconds < last || nowSeconds - last >= kPingCooldownSeconds) {
        platform::replaceTextFile(path, std::to_string(nowSeconds) + "\n");
        return {};
    }
    // With last = 1000 and nowSeconds = 1060, the wait left is 1000 + 43200 - 1060 = 43140.
    return {false, last + kPingCooldownSeconds - nowSeconds};
}

CooldownAnswer checkPingCooldown() {
    const std::string folder = platform::makerFolder();
    return checkPingCooldownAt(folder, platform::unixSecondsNow());
}

} // namespace vantor::diagnostics
