#pragma once
// The names by which LV2 hosts know the plug-in: its URI, its presets' URIs, the key of its state
// chunk and the files of its bundle. The adapter and the description generator both read them
// here, so the binary and its Turtle cannot disagree. No LV2 header needed.

#include <cstdio>
#include <string>

namespace vantor::lv2 {

inline constexpr char kPluginUri[] = "urn:vantor-audio:lv2:vantordrive";
// The state extension stores the state chunk text under this key, as an atom:String.
inline constexpr char kStateChunkUri[] = "urn:vantor-audio:lv2:vantordrive#stateChunk";

inline constexpr char kManifestFile[] = "manifest.ttl";
inline constexpr char kPluginDescriptionFile[] = "VantorDrive.ttl";
inline constexpr char kPresetsFile[] = "presets.ttl";

// Program n (0-based) as preset "...:preset:01" to "...:preset:72", in program order.
inline std::string presetUri(int program) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", program + 1);
    return std::string(kPluginUri) + ":preset:" + number;
}

} // namespace vantor::lv2
