#pragma once
// Where fault records go: host_shield_log.txt in VantorAudio/CrashReports under the user's
// data folder. Records are appended and never truncated; the diagnostic report reads the tail.

#include <string>

namespace vantor::shield {

inline constexpr const char* kFaultReportFolder = "CrashReports";
inline constexpr const char* kFaultLogFileName = "host_shield_log.txt";

// The log file's path, for readers of the log; creates nothing (the first record does).
// Empty when there is no per-user folder.
std::string faultLogPath();

} // namespace vantor::shield
