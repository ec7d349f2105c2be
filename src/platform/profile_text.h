#pragma once
// The profile-string rules of readProfileString (profile_settings.h) on a settings text already
// in memory: one value by section and key, `fallback` when either is missing, at most
// capacity - 1 characters. Pure; any thread.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor::platform {

std::string profileStringFromText(std::string_view text, std::string_view section,
                                  std::string_view key, std::string_view fallback,
                                  std::size_t capacity);

} // namespace vantor::platform
