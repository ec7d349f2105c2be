#pragma once
// The update service's per-user files, all in the product's per-user folder (VantorAudio):
// settings.ini, release_url.txt, and the developer workspace folder DevWorkspace, which lets a
// developer try a release locally (a manifest read before any request, a release address, an
// updater). Asking for a path creates nothing. Every path is empty when there is no per-user
// folder.

#include "platform/updater_file_name.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor::update {

inline constexpr const char* kSettingsFileName = "settings.ini";
inline constexpr const char* kUpdatesSection = "Updates";
inline constexpr const char* kReleaseAddressFileName = "release_url.txt";
inline constexpr const char* kDeveloperWorkspaceName = "DevWorkspace";
inline constexpr const char* kDeveloperManifestName = "version_manifest.json";
inline constexpr const char* kUpdaterFileName = platform::kUpdaterProgramFileName;

std::string settingsFilePath();
std::string releaseAddressFilePath();
std::string developerWorkspaceFile(std::string_view name);

// One settings value of section "Updates", cut to `capacity` - 1 characters; empty when
// missing.
std::string updatesSetting(std::string_view key, std::size_t capacity);

// The first line of a text: at most `maxCharacters` bytes up to its line feed, then without
// trailing carriage returns, line feeds and spaces.
std::string firstLineTrimmed(std::string_view text, std::size_t maxCharacters);

// The first line of the file at `path` by the rule above (511 characters); empty when the file
// is missing.
std::string firstLineOfFile(const std::string& path);

// The overriding release base address: settings "TunnelUrl" as written, else the first line
// of release_url.txt, else the first line of the developer workspace's release_url.txt; empty
// when none of them says anything. Used as it stands: a trailing "/" makes a double slash.
std::string releaseBaseUrl();

} // namespace vantor::update
