#pragma once
// Per-user folders for the files the product writes (fault log, crash vault, settings).
// Linux: $XDG_CONFIG_HOME, or $HOME/.config when that is unset or not absolute.
//
// Asking where a folder is never creates it: a host scanning plug-ins must not leave folders
// behind in the user's account. Folders are made by the first write that needs them.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor::platform {

inline constexpr const char* kMakerFolderName = "VantorAudio";
// Room for any path the product builds in a fixed buffer (the system's own path limit).
inline constexpr std::size_t kPathCapacity = 4096;

// The user's application-data folder, or empty when the environment names none.
std::string userDataFolder();

// The maker folder "VantorAudio" below userDataFolder(); empty when there is no user folder.
// Creates nothing.
std::string makerFolderPath();

// makerFolderPath(), created on demand together with the user folder. A folder that cannot be
// created still yields its path: the caller's open fails.
std::string makerFolder();

// Creates one folder level, private to the user (0700 on Linux); an existing folder counts as
// success and keeps its access.
bool createFolder(const std::string& path);

std::string joinPath(std::string_view folder, std::string_view name);

// Forms that neither allocate nor lock, for a thread that has just faulted: the fault may have
// happened inside the allocator, whose lock that thread then still holds.

// Writes userDataFolder() into `buffer` (terminated); false when there is none or it does not
// fit, leaving `buffer` empty.
bool userDataFolderInto(char* buffer, std::size_t capacity) noexcept;
// Appends a separator and `name` to the terminated path in `buffer`; false (buffer unchanged)
// when the result would not fit.
bool appendPathPart(char* buffer, std::size_t capacity, const char* name) noexcept;
bool createFolderAt(const char* path) noexcept;

} // namespace vantor::platform
