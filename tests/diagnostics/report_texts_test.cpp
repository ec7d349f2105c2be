#include "diagnostics/clipboard_summary.h"
#include "diagnostics/feedback_log_row.h"
#include "diagnostics/report_messages.h"

#include <gtest/gtest.h>

namespace vantor::diagnostics {
namespace {

ReportFacts sampleFacts() {
    ReportFacts facts;
    facts.pluginName = "VantorDrive";
    facts.version = "1.2.0";
    facts.stamp = "20260115_143012";
    facts.timestamp = "2026-01-15 14:30:12";
    facts.reportId = "VantorDrive_20260115_143012";
    return facts;
}

TEST(FeedbackLogRow, LinksTheScreenshotAndTheReport) {
    ReportFacts facts = sampleFacts();
    facts.screenshot = screenshotLink(facts.reportId);
    EXPECT_EQ(buildFeedbackLogRow(facts),
              "| 2026-01-15 14:30:12 | **VantorDrive** v1.2.0 | `BUG REPORT` | Diagnostics "
              "snapshot captured | [screenshots/VantorDrive_20260115_143012.bmp](screenshots/"
              "VantorDrive_20260115_143012.bmp) | [View JSON](reports/"
              "VantorDrive_20260115_143012.json) |\n");
}

TEST(FeedbackLogRow, SaysNoneWithoutAScreenshot) {
    EXPECT_EQ(
        buildFeedbackLogRow(sampleFacts()),
        "| 2026-01-15 14:30:12 | **VantorDrive** v1.2.0 | `BUG REPORT` | Diagnostics "
        "snapshot captured | None | [View JSON](reports/VantorDrive_20260115_143012.json) |\n");
}

TEST(ClipboardSummary, HasEveryLineInOrder) {
    EXPECT_EQ(buildClipboardSummary(sampleFacts(), "/home/ann/r.json", "None (Zero Faults)",
                                    "{\"p0\":0.5}"),
              "### Vantor Audio Diagnostic Report (`VantorDrive_20260115_143012`)\n"
              "- **Plugin**: VantorDrive v1.2.0\n"
              "- **Timestamp**: 2026-01-15 14:30:12\n"
              "- **Host**: VST2 Host\n"
              "- **Local Report File**: `/home/ann/r.json`\n"
              "- **Host Shield Log**: `None (Zero Faults)`\n"
              "\n"
              "**Describe what happened:**\n"
              "(Write a brief note here)\n"
              "\n"
              "<details><summary>Telemetry State Snapshot</summary>\n"
              "\n"
              "```json\n"
              "{\"p0\":0.5}\n"
              "```\n"
              "</details>\n");
}

std::string between(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t start = text.find(from);
    if (start == std::string::npos) {
        return "<missing>";
    }
    const std::size_t end = text.find(to, start + from.size());
    return text.substr(start + from.size(), end - start - from.size());
}

TEST(ClipboardSummary, CutsLongSnapshotsAndLogsButKeepsShortOnes) {
    const std::string snapshot = "{\"pad\":\"" + std::string(1990, 's') + "\"}";
    ASSERT_EQ(snapshot.size(), 2000u);
    std::string log(5000, 'x');
    log.replace(4760, 1, "\"");
    const std::string summary = buildClipboardSummary(sampleFacts(), "r.json", log, snapshot);
    EXPECT_EQ(between(summary, "```json\n", "\n```\n"),
              snapshot.substr(0, 1400) +
                  "\n... [Full JSON saved in VantorDrive_20260115_143012.json]");
    EXPECT_EQ(between(summary, "- **Host Shield Log**: `", "`\n"), log.substr(4760));

    const std::string exact(1400, 'e');
    EXPECT_EQ(between(buildClipboardSummary(sampleFacts(), "r.json", std::string(240, 'y'), exact),
                      "```json\n", "\n```\n"),
              exact);
    EXPECT_EQ(between(buildClipboardSummary(sampleFacts(), "r.json", std::string(240, 'y'), exact),
                      "- **Host Shield Log**: `", "`\n"),
              std::string(240, 'y'));
}

TEST(ClipboardSummary, EmptySnapshotGivesAnEmptyCodeBlock) {
    const std::string summary = buildClipboardSummary(sampleFacts(), "r.json", "None", "");
    EXPECT_NE(summary.find("```json\n\n```\n</details>\n"), std::string::npos);
}

TEST(PingStatusLine, NamesWhatBecameOfThePing) {
    EXPECT_EQ(buildPingStatusLine(true, 0, true),
              "✓ Diagnostic ping sent privately to Vantor Audio Engineering (12h rate-limited).\n");
    EXPECT_EQ(buildPingStatusLine(true, 0, false),
              "• Diagnostics saved locally & ready to paste anywhere with Ctrl+V.\n");
    EXPECT_EQ(buildPingStatusLine(false, 42900, true),
              "• Remote Telemetry Cooldown: Active (1 ping / 12h per machine — next auto-send in "
              "11h 55m)\n");
    EXPECT_EQ(buildPingStatusLine(false, 59, false),
              "• Remote Telemetry Cooldown: Active (1 ping / 12h per machine — next auto-send in "
              "0h 0m)\n");
}

TEST(ReportMessage, UserMachineNamesTheReportsFolder) {
    EXPECT_EQ(buildReportMessage(false, "STATUS\n", "VantorDrive_20260115_143012",
                                 "~/.config/VantorAudio/Feedback/reports"),
              "VANTOR AUDIO // DIAGNOSTICS & FEEDBACK SHIELD\n\n"
              "✓ Full plugin state, telemetry & UI screenshot captured!\n"
              "✓ Diagnostic summary COPIED TO CLIPBOARD (Ctrl+V ready)!\n"
              "STATUS\n"
              "• Report ID: VantorDrive_20260115_143012\n"
              "• Saved to:  ~/.config/VantorAudio/Feedback/reports/VantorDrive_20260115_143012.json"
              "\n\n"
              "Open your local Reports folder now?\n"
              "• [YES] : Open Local Reports Folder\n"
              "• [NO]  : Return to DAW");
}

TEST(ReportMessage, DeveloperModeNamesTheInboxAndTheDashboard) {
    EXPECT_EQ(buildReportMessage(true, "STATUS\n", "VantorDrive_20260115_143012", "ignored"),
              "VANTOR AUDIO // DIAGNOSTICS & FEEDBACK SHIELD\n\n"
              "✓ Plugin state snapshot, telemetry & UI screenshot captured!\n"
              "✓ Diagnostic summary copied to your Clipboard (Ctrl+V ready)!\n"
              "STATUS\n"
              "• Report ID: VantorDrive_20260115_143012\n"
              "• Saved to:  feedback_inbox/reports/VantorDrive_20260115_143012.json\n\n"
              "Open local Reports folder & Dashboard now?\n"
              "• [YES] : Open Local Reports Folder\n"
              "• [NO]  : Return to DAW");
}

TEST(PathForDisplay, WritesTheHomeFolderAsTilde) {
    struct Case {
        const char* path;
        const char* home;
        const char* shown;
    };
    for (const Case c : {Case{"/home/ann/.config/V", "/home/ann", "~/.config/V"},
                         Case{"/home/ann", "/home/ann", "~"},
                         Case{"/home/anne/.config", "/home/ann", "/home/anne/.config"},
                         Case{"/srv/config/V", "/home/ann", "/srv/config/V"},
                         Case{"/etc/V", "/", "/etc/V"}, Case{"/home/ann/x", "", "/home/ann/x"}}) {
        EXPECT_EQ(pathForDisplay(c.path, c.home), c.shown) << c.path << " in " << c.home;
    }
}

} // namespace
} // namespace vantor::diagnostics
