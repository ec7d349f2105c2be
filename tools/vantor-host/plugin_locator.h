#pragma once
// Where vantor-host looks for the plug-in when --plugin is not given.

#include <string>
#include <vector>

namespace vantor::host {

inline constexpr const char* kPluginFileName = "VantorDrive.so";
inline constexpr const char* kPluginEnvironmentVariable = "VANTOR_PLUGIN";

// The candidates in search order:
//  1. $VANTOR_PLUGIN;
//  2. VantorDrive.so next to the vantor-host executable, then <exe>/../lib/vst/VantorDrive.so;
//  3. the plug-in of the build tree vantor-host was built in (while that tree exists);
//  4. ~/.vst/VantorDrive.so;
//  5. /usr/local/lib/vst/VantorDrive.so, /usr/lib/vst/VantorDrive.so.
std::vector<std::string> pluginCandidates();

// The first existing candidate, or empty.
std::string findDefaultPlugin();

} // namespace vantor::host
