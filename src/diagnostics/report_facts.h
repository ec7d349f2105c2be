#pragma once
// The values one report is made of, fixed once per FEEDBACK press from one reading of the
// clock, so that the file names, the JSON, the log row and the summary all agree.

#include "diagnostics/feedback_reporter.h"

#include <cstdint>
#include <string>

namespace vantor::diagnostics {

inline constexpr const char* kNoScreenshot = "None";

struct ReportFacts {
    std::string pluginName;
    std::string version;
    std::string stamp;     // local time "%Y%m%d_%H%M%S", part of file names
    std::string timestamp; // local time "%Y-%m-%d %H:%M:%S", for people
    std::string reportId;  // pluginName + "_" + stamp
    // "screenshots/<reportId>.bmp" once the screenshot is written, else "None".
    std::string screenshot = kNoScreenshot;
};

ReportFacts makeReportFacts(const FeedbackReporter& reporter, int64_t unixSeconds);

// Relative path of the screenshot below the feedback folder, as the report links it.
std::string screenshotLink(const std::string& reportId);

} // namespace vantor::diagnostics
