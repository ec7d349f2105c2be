#include "update/release_manifest.h"

#include "update/json_member.h"

namespace vantor::update {

std::optional<uint32_t> parseBuildNumber(std::string_view raw) {
    constexpr std::size_t kMaxDigits = 10;
    if (raw.empty() || raw.size() > kMaxDigits) {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (const char c : raw) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value < 1 || value > UINT32_MAX) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

ManifestEntry parseManifest(std::string_view manifestText, std::string_view productName) {
    const std::string_view plugins = findJsonMember(manifestText, "plugins", JsonKind::Object);
    const std::string_view entry = findJsonMember(plugins, productName, JsonKind::Object);
    const std::string_view version = findJsonMember(entry, "version", JsonKind::String);
    const std::string_view url = findJsonMember(entry, "url", JsonKind::String);
    const std::optional<uint32_t> build =
        parseBuildNumber(findJsonMember(entry, "build", JsonKind::Raw));
    ManifestEntry parsed;
    if (version.empty() || url.empty() || !build) {
        return parsed;
    }
    parsed.ok = true;
    parsed.version = std::string(version);
    parsed.build = *build;
    parsed.notes = std::string(findJsonMember(entry, "notes", JsonKind::String));
    return parsed;
}

} // namespace vantor::update
