#pragma once
// Where diagnostic pings go: the "RelayUrl" key of the "Feedback" section of settings.ini in
// the per-user folder. Nothing is configured by default, and without an address no ping leaves
// the machine.

#include <string>

namespace vantor::diagnostics {

inline constexpr const char* kSettingsFileName = "settings.ini";

// The address as written (at most 511 characters); empty without a per-user folder, a settings
// file or the key.
std::string relayUrl();

} // namespace vantor::diagnostics
