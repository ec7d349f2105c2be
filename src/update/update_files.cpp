#include "update/update_files.h"

#include "platform/file_io.h"
#include "platform/profile_settings.h"
#include "platform/user_folders.h"

#include <optional>

namespace vantor::update {

namespace {

constexpr std::size_t kTunnelUrlCapacity = 512;
constexpr std::size_t kAddressLineCharacters = 511;
// Only the first line counts, so a longer file is read up to it; a link is followed, as the
// user or a developer's setup may place the file that way.
constexpr platform::RegularFileRule kAddressFileRule{
    kAddressLineCharacters, platform::OverCapRule::KeepStart, platform::LinkRule::Follow};

std::string inMakerFolder(std::string_view name) {
    const std::string folder = platform::makerFolderPath();
    return folder.empty() ? std::string() : platform::joinPath(folder, name);
}

} // namespace

std::string settingsFilePath() {
    return inMakerFolder(kSettingsFileName);
}

std::string releaseAddressFilePath() {
    return inMakerFolder(kReleaseAddressFileName);
}

std::string developerWorkspaceFile(std::string_view name) {
    const std::string workspace = inMakerFolder(kDeveloperWorkspaceName);
    return workspace.empty() ? std::string() : platform::joinPath(workspace, name);
}

std::string updatesSetting(std::string_view key, std::size_t capacity) {
    const std::string path = settingsFilePath();
    if (path.empty()) {
        return {};
    }
    return platform::readProfileString(path, kUpdatesSection, key, "", capacity);
}

std::string firstLineTrimmed(std::string_view text, std::size_t maxCharacters) {
    std::string_view line = text.substr(0, maxCharacters);
    const std::size_t feed = line.find('\n');
    if (feed != std::string_view::npos) {
        line = line.substr(0, feed + 1);
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
        line.remove_suffix(1);
    }
    return std::string(line);
}

std::string firstLineOfFile(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    const std::optional<std::string> text = platform::readRegularFile(path, kAddressFileRule);
    return text ? firstLineTrimmed(*text, kAddressLineCharacters) : std::string();
}

std::string releaseBaseUrl() {
    // Without a per-user folder every source below is out of reach.
    if (platform::makerFolderPath().empty()) {
        return {};
    }
    std::string base = updatesSetting("TunnelUrl", kTunnelUrlCapacity);
    if (base.empty()) {
        base = firstLineOfFile(releaseAddressFilePath());
    }
    if (base.empty()) {
        base = firstLineOfFile(developerWorkspaceFile(kReleaseAddressFileName));
    }
    return base;
}

} // namespace vantor::update
