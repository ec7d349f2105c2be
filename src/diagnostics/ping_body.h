#pragma once
// The ping's JSON body: one compact line, every value a string. Only the message can hold
// text from outside (the escaped fault-log tail); it is cut to 900 bytes without ever leaving a
// dangling escape.

#include "diagnostics/ping_request.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor::diagnostics {

inline constexpr std::size_t kPingMessageLimit = 900;
inline constexpr const char* kPingMessagePrefix = "In-Plugin Diagnostic Snapshot | Shield: ";

// The prefix and `shieldText` (already escaped), cut to at most 900 bytes; a cut that ends in
// an odd run of backslashes loses the last one, which would otherwise escape the closing quote.
std::string pingMessage(std::string_view shieldText);

std::string buildPingBody(const PingRequest& request);

} // namespace vantor::diagnostics
