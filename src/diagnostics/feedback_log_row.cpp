/*
 * Builds one Markdown row from a report's facts by plain concatenation, so the facts must bring no
 * pipe or line break of their own.
 */
#include "diagnostics/feedback_log_row.h"

namespace vantor::diagnostics {

std::string buildFeedbackLogRow(const ReportFacts& facts) {
    const std::string screenshotCell = facts.screenshot == kNoScreenshot
                                           ? std::string(kNoScreenshot)
                                           : "[" + facts.screenshot + "](" + facts.screenshot + ")";
    // A relative path, so the link resolves from the folder that holds the log.
    const std::string reportCell = "[View JSON](reports/" + facts.reportId + ".json)";
    return "| " + facts.timestamp + " | **" + facts.pluginName + "** v" + facts.version + " | `" +
           std::string(kReportCategory) + "` | Diagnostics snapshot captured | " + screenshotCell +
           " | " + reportCell + " |\n";
}

} // namespace vantor::diagnostics
