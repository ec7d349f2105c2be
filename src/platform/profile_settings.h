#pragma once
// Reads one value from an INI-style settings file (settings.ini) by the rules of the Windows
// profile-string functions, so that one settings file behaves alike on every platform:
// - "[Section]" lines open a section; "key=value" lines inside it give values; section and key
//   names are compared without regard to case, with surrounding blanks removed;
// - the first section of that name is searched, and its first line with that key wins;
// - the value loses surrounding blanks, then one pair of matching quotes around it;
// - a missing file, section or key gives `fallback`, and so does anything at the path that is no
//   regular file (a FIFO, a device behind a link) or is larger than kMaxSettingsFileBytes; a link
//   to a regular file is followed, as dotfile setups link their settings;
// - the answer holds at most capacity - 1 characters (the size of the caller's text buffer,
//   terminating zero included).
// Any thread; reads the file on every call.

#include "platform/file_io.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor::platform {

// A settings file holds a few short keys; a larger one is not read at all.
inline constexpr std::size_t kMaxSettingsFileBytes = 64 * 1024;
inline constexpr RegularFileRule kSettingsFileRule{kMaxSettingsFileBytes, OverCapRule::Refuse,
                                                   LinkRule::Follow};

std::string readProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view fallback,
                              std::size_t capacity);

} // namespace vantor::platform
