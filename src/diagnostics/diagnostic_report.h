#pragma once
// The FEEDBACK button's action, without its window parts. In one synchronous pass on the UI
// thread it writes the report files (screenshot, JSON report, a row of FEEDBACK_LOG.md) into
// the feedback folder, checks the ping cooldown, reads the relay setting and the machine id,
// and builds every text the window parts show or copy. The editor then puts the summary on the
// clipboard, shows the message (title kMessageTitle, Yes and No) and on Yes opens the reports
// folder, and in developer mode starts the dashboard command and opens kDashboardPage.
//
// Folders, all in the per-user folder (~/.config/VantorAudio unless XDG_CONFIG_HOME says
// otherwise): Feedback/{reports,screenshots}. Developer mode is the existence of the folder
// DevWorkspace there; reports then go to DevWorkspace/feedback_inbox, and an executable
// DevWorkspace/dashboard is the dashboard command.
//
// Every file step is independent and fails silently; the texts are built either way.

#include "diagnostics/feedback_reporter.h"
#include "diagnostics/frame_bmp.h"
#include "diagnostics/ping_request.h"

#include <string>
#include <string_view>

namespace vantor::diagnostics {

inline constexpr const char* kFeedbackFolder = "Feedback";
inline constexpr const char* kDeveloperWorkspaceFolder = "DevWorkspace";
inline constexpr const char* kFeedbackInboxFolder = "feedback_inbox";
inline constexpr const char* kDashboardCommand = "dashboard";
inline constexpr const char* kDashboardPage = "http://127.0.0.1:7865/";

struct DiagnosticReport {
    // For the window parts.
    std::string clipboardText; // the Markdown summary
    std::string messageText;   // the message box's text
    std::string reportsFolder; // opened on Yes
    // Developer mode with an executable dashboard command: its path, started on Yes; else empty.
    std::string dashboardCommand;
    bool developerMode = false;

    // What the run made.
    std::string reportId;
    std::string reportPath;
    bool screenshotWritten = false;
    PingRequest ping; // started by startDiagnosticReport
};

// Everything but starting the ping. `frame` is null while the editor has no frame yet (no
// screenshot then); `snapshotJson` is the state snapshot, inserted into the report unchanged.
DiagnosticReport writeDiagnosticReport(const FeedbackReporter& reporter, const FramePixels* frame,
                                       std::string_view snapshotJson);

// writeDiagnosticReport, then the ping on its own thread; does not wait for it.
DiagnosticReport startDiagnosticReport(const FeedbackReporter& reporter, const FramePixels* frame,
                                       std::string_view snapshotJson);

} // namespace vantor::diagnostics
