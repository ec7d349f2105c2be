#pragma once
// Per-user folders for the files the product writes (fault log, crash vault, settings).
// Linux: $XDG_CONFIG_HOME, or $HOME/.config when that is unset or not absolute.

#include <string>
#include <string_view>

namespace vantor::platform {

// The user's application-data folder, or empty when the environment names none.
std::string userDataFolder();

// The maker folder "VantorAudio" below userDataFolder(), created on demand; empty when there is
// no user folder. A folder that cannot be created still yields its path: the caller's open fails.
std::string makerFolder();

// Creates one folder level; an existing folder counts as success.
bool createFolder(const std::string& path);

std::string joinPath(std::string_view folder, std::string_view name);

} // namespace vantor::platform
