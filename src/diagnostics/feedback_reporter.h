#pragma once
// The reporter's data kept by the plug-in instance: who the reports are about. Every report and
// ping is filed under the same category and host name.

#include <string>
#include <string_view>

namespace vantor::diagnostics {

struct FeedbackReporter {
    std::string pluginName = "VantorDrive";
    std::string version = "1.2.0";
};

inline constexpr std::string_view kReportCategory = "BUG REPORT";
inline constexpr std::string_view kReportHostName = "VST2 Host";

} // namespace vantor::diagnostics
