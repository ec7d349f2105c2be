#pragma once
// The texts of the bundle's Turtle files, made from the parameter table, the display units, the
// engine list, the factory programs and the state chunk code.

#include <string>
#include <string_view>

namespace vantor::lv2::describe {

// manifest.ttl: the plug-in with its binary and description, and every preset with its file.
std::string manifestDescription(std::string_view binaryFileName);

// The plug-in's description: identity, features, the audio ports and one control port per
// parameter.
std::string pluginDescription();

// The factory programs as presets, each with its port values and its state chunk.
std::string presetsDescription();

} // namespace vantor::lv2::describe
