#include "diagnostics/ping_cooldown.h"

#include "platform/file_io.h"
#include "platform/user_folders.h"
#include "platform/wall_clock.h"

#include <cstdlib>
#include <optional>

namespace vantor::diagnostics {

namespace {

// "%lld" reads only a leading number, so the start of the file is all that matters; the file is
// the product's own, so a link there is not read.
constexpr platform::RegularFileRule kCooldownFileRule{32, platform::OverCapRule::KeepStart,
                                                      platform::LinkRule::Refuse};

// Reads the number the way "%lld" does: leading blanks, an optional sign, digits; anything
// else, or nothing, gives 0.
int64_t lastPingTime(const std::string& path) {
    const std::optional<std::string> text = platform::readRegularFile(path, kCooldownFileRule);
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
    if (last < 1 || nowSeconds < last || nowSeconds - last >= kPingCooldownSeconds) {
        if (!platform::replaceTextFile(path, std::to_string(nowSeconds) + "\n")) {
            return {false, 0, true};
        }
        return {};
    }
    return {false, last + kPingCooldownSeconds - nowSeconds};
}

CooldownAnswer checkPingCooldown() {
    const std::string folder = platform::makerFolder();
    return checkPingCooldownAt(folder, platform::unixSecondsNow());
}

} // namespace vantor::diagnostics
