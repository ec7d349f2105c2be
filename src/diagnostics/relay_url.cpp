/*
 * Looks the relay address up on each call and keeps no copy here.
 */
#include "diagnostics/relay_url.h"

#include "platform/profile_settings.h"
#include "platform/user_folders.h"

namespace vantor::diagnostics {

namespace {

constexpr std::size_t kRelayUrlCapacity = 512;

} // namespace

std::string relayUrl() {
    const std::string folder = platform::makerFolder();
    // Stops before an empty folder name could be joined into a settings path.
    if (folder.empty()) {
        return {};
    }
    return platform::readProfileString(platform::joinPath(folder, kSettingsFileName), "Feedback",
                                       "RelayUrl", "", kRelayUrlCapacity);
}

} // namespace vantor::diagnostics
