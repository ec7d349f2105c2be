/*
 * Builds the Markdown text by plain concatenation, after cutting its two long inputs to size. The
 * snapshot keeps its beginning and the log keeps its end.
 */
#include "diagnostics/clipboard_summary.h"

namespace vantor::diagnostics {

std::string buildClipboardSummary(const ReportFacts& facts, std::string_view reportPath,
                                  std::string_view shieldTail, std::string_view snapshotJson) {
    // A snapshot of exactly 1400 bytes stays whole and unmarked; one of 1500 keeps its first 1400
    // and gains a line naming the full file.
    std::string snapshot(snapshotJson.substr(0, kSummarySnapshotBytes));
    if (snapshotJson.size() > kSummarySnapshotBytes) {
        snapshot += "\n... [Full JSON saved in " + facts.reportId + ".json]";
    }
    // A 300-byte tail loses its first 60 bytes; a shorter one passes whole.
    const std::string_view excerpt =
        shieldTail.size() > kSummaryLogExcerptBytes
            ? shieldTail.substr(shieldTail.size() - kSummaryLogExcerptBytes)
            : shieldTail;

    std::string text;
    text += "### Vantor Audio Diagnostic Report (`" + facts.reportId + "`)\n";
    text += "- **Plugin**: " + facts.pluginName + " v" + facts.version + "\n";
    text += "- **Timestamp**: " + facts.timestamp + "\n";
    text += "- **Host**: " + std::string(kReportHostName) + "\n";
    text += "- **Local Report File**: `" + std::string(reportPath) + "`\n";
    text += "- **Host Shield Log**: `" + std::string(excerpt) + "`\n";
    text += "\n";
    text += "**Describe what happened:**\n";
    text += "(Write a brief note here)\n";
    text += "\n";
    text += "<details><summary>Telemetry State Snapshot</summary>\n";
    text += "\n";
    text += "```json\n";
    // The added line feed puts the closing fence on its own line.
    text += snapshot + "\n";
    text += "```\n";
    text += "</details>\n";
    return text;
}

} // namespace vantor::diagnostics
