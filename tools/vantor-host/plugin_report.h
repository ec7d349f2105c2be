#pragma once
// Text descriptions of what a plug-in reports through its descriptor.

#include <cstdint>
#include <string>

namespace vantor::host {

// A unique id as its four characters in quotes when they are printable, and always in hex.
std::string uniqueIdText(int32_t id);

// The descriptor flags by name, unknown bits in hex.
std::string flagsText(int32_t flags);

// The plug-in category answer by name.
std::string categoryText(intptr_t category);

} // namespace vantor::host
