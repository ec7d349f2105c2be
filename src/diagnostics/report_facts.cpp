/*
 * Turns one clock reading into the names and times a report carries, and builds the relative
 * screenshot path from the resulting id.
 */
#include "diagnostics/report_facts.h"

#include "platform/wall_clock.h"

namespace vantor::diagnostics {

ReportFacts makeReportFacts(const FeedbackReporter& reporter, int64_t unixSeconds) {
    ReportFacts facts;
    facts.pluginName = reporter.pluginName;
    facts.version = reporter.version;
    facts.stamp = platform::formatLocalTime(unixSeconds, "%Y%m%d_%H%M%S");
    facts.timestamp = platform::formatLocalTime(unixSeconds, "%Y-%m-%d %H:%M:%S");
    // Needs pluginName and stamp set above. The stamp counts whole seconds, so two reports of one
    // plugin within the same second share an id.
    facts.reportId = facts.pluginName + "_" + facts.stamp;
    return facts;
}

std::string screenshotLink(const std::string& reportId) {
    return "screenshots/" + reportId + ".bmp";
}

} // namespace vantor::diagnostics
