#pragma once
// The last part of the host shield's fault log, as a report carries it.

#include <cstddef>
#include <string>

namespace vantor::diagnostics {

inline constexpr std::size_t kShieldTailBytes = 1200;
inline constexpr const char* kNoFaultsText = "None (Zero Faults)";
inline constexpr const char* kNoUserFolderText = "None";

// The log's last min(size, 1200) bytes, raw; "None (Zero Faults)" when the log is missing or
// empty; "None" when there is no per-user folder. Reads only the tail of a long log.
std::string readShieldLogTail();

} // namespace vantor::diagnostics
