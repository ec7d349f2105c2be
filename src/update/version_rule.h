#pragma once
// Whether a manifest names something newer than the installation. The build number decides
// first; otherwise dotted versions are compared component by component.

#include "update/update_state.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vantor::update {

using VersionComponents = std::array<int32_t, 3>;

// Leading "v", "V" and spaces are skipped; then up to three runs of digits separated by "."
// (an empty run is 0). Whatever follows the third run, or any other byte, ends the reading:
// "1.2.0-beta" reads as 1, 2, 0. A run too long for 32 bits stays at the largest value.
VersionComponents versionComponents(std::string_view version);

// UpdateAvailable when the manifest's version is greater, UpToDate otherwise (equal included).
UpdateState compareVersions(std::string_view manifestVersion, std::string_view installedVersion);

// The state a valid manifest entry leads to: UpdateAvailable when its build is greater than
// the installed one, else the version comparison (so a lower build with a higher version still
// reports an update).
UpdateState stateForManifest(uint32_t manifestBuild, std::string_view manifestVersion,
                             uint32_t installedBuild, std::string_view installedVersion);

} // namespace vantor::update
