#include "platform/file_io.h"
#include "platform/profile_settings.h"
#include "platform/profile_text.h"

#include <optional>

namespace vantor::platform {

std::string readProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view fallback,
                              std::size_t capacity) {
    const std::optional<std::string> text = readRegularFile(path, kSettingsFileRule);
    return profileStringFromText(text ? std::string_view(*text) : std::string_view(), section, key,
                                 fallback, capacity);
}

} // namespace vantor::platform
