#include "update/version_rule.h"

#include <cstddef>

namespace vantor::update {

VersionComponents versionComponents(std::string_view version) {
    VersionComponents components{0, 0, 0};
    std::size_t at = 0;
    while (at < version.size() &&
           (version[at] == 'v' || version[at] == 'V' || version[at] == ' ')) {
        ++at;
    }
    for (std::size_t index = 0; index < components.size(); ++index) {
        int64_t value = 0;
        while (at < version.size() && version[at] >= '0' && version[at] <= '9') {
            if (value < INT32_MAX) {
                value = value * 10 + (version[at] - '0');
            }
            ++at;
        }
        components[index] = static_cast<int32_t>(value > INT32_MAX ? INT32_MAX : value);
        if (at >= version.size() || version[at] != '.') {
            break;
        }
        ++at;
    }
    return components;
}

UpdateState compareVersions(std::string_view manifestVersion, std::string_view installedVersion) {
    const VersionComponents manifest = versionComponents(manifestVersion);
    const VersionComponents installed = versionComponents(installedVersion);
    for (std::size_t index = 0; index < manifest.size(); ++index) {
        if (manifest[index] != installed[index]) {
            return manifest[index] > installed[index] ? UpdateState::UpdateAvailable
                                                      : UpdateState::UpToDate;
        }
    }
    return UpdateState::UpToDate;
}

UpdateState stateForManifest(uint32_t manifestBuild, std::string_view manifestVersion,
                             uint32_t installedBuild, std::string_view installedVersion) {
    if (manifestBuild > installedBuild) {
        return UpdateState::UpdateAvailable;
    }
    return compareVersions(manifestVersion, installedVersion);
}

} // namespace vantor::update
