#include "diagnostics/diagnostic_report.h"

#include "diagnostics/clipboard_summary.h"
#include "diagnostics/feedback_log_row.h"
#include "diagnostics/json_escape.h"
#include "diagnostics/machine_id.h"
#include "diagnostics/ping_cooldown.h"
#include "diagnostics/ping_sender.h"
#include "diagnostics/relay_url.h"
#include "diagnostics/report_facts.h"
#include "diagnostics/report_json.h"
#include "diagnostics/report_messages.h"
#include "diagnostics/shield_log_tail.h"
#include "platform/file_io.h"
#include "platform/home_folder.h"
#include "platform/path_status.h"
#include "platform/user_folders.h"
#include "platform/wall_clock.h"

#include <utility>

namespace vantor::diagnostics {

namespace {

using platform::joinPath;

struct FeedbackFolders {
    bool developerMode = false;
    std::string root;
    std::string reports;
    std::string screenshots;
    std::string dashboardCommand;
};

// Without a per-user folder every path stays empty, so that no file lands in whatever folder
// the host happens to run in; the file steps then simply fail.
FeedbackFolders prepareFolders() {
    FeedbackFolders folders;
    const std::string maker = platform::makerFolder();
    if (maker.empty()) {
        return folders;
    }
    const std::string workspace = joinPath(maker, kDeveloperWorkspaceFolder);
    folders.developerMode = platform::folderExists(workspace);
    folders.root = folders.developerMode ? joinPath(workspace, kFeedbackInboxFolder)
                                         : joinPath(maker, kFeedbackFolder);
    folders.reports = joinPath(folders.root, "reports");
    folders.screenshots = joinPath(folders.root, "screenshots");
    platform::createFolder(folders.root);
    platform::createFolder(folders.reports);
    platform::createFolder(folders.screenshots);
    if (folders.developerMode) {
        const std::string command = joinPath(workspace, kDashboardCommand);
        if (platform::isExecutableFile(command)) {
            folders.dashboardCommand = command;
        }
    }
    return folders;
}

std::string fileIn(const std::string& folder, const std::string& name) {
    return folder.empty() ? std::string() : joinPath(folder, name);
}

// A cooldown that could not be stored sends nothing, and the report says the diagnostics stay
// local rather than naming a cooldown that is not running.
std::string pingStatusFor(const CooldownAnswer& cooldown, bool relayConfigured) {
    if (cooldown.unrecorded) {
        return buildPingStatusLine(true, 0, false);
    }
    return buildPingStatusLine(cooldown.allowed, cooldown.remainingSeconds, relayConfigured);
}

} // namespace

DiagnosticReport writeDiagnosticReport(const FeedbackReporter& reporter, const FramePixels* frame,
                                       std::string_view snapshotJson) {
    DiagnosticReport report;
    ReportFacts facts = makeReportFacts(reporter, platform::unixSecondsNow());
    const FeedbackFolders folders = prepareFolders();
    report.developerMode = folders.developerMode;
    report.reportsFolder = folders.reports;
    report.dashboardCommand = folders.dashboardCommand;
    report.reportId = facts.reportId;
    report.reportPath = fileIn(folders.reports, facts.reportId + ".json");

    if (frame != nullptr &&
        captureFrameBmp(*frame, fileIn(folders.screenshots, facts.reportId + ".bmp"))) {
        facts.screenshot = screenshotLink(facts.reportId);
        report.screenshotWritten = true;
    }
    const std::string shieldTail = readShieldLogTail();
    if (!report.reportPath.empty()) {
        platform::replaceTextFile(report.reportPath,
                                  buildReportJson(facts, shieldTail, snapshotJson));
    }
    const std::string logPath = fileIn(folders.root, kFeedbackLogFileName);
    if (!logPath.empty()) {
        platform::appendToFile(logPath, buildFeedbackLogRow(facts));
    }
    // The summary is meant for public issue trackers: the home folder (and so the user's name)
    // is written as "~", as the message box shows it.
    const std::string home = platform::homeFolder();
    report.clipboardText = buildClipboardSummary(facts, pathForDisplay(report.reportPath, home),
                                                 shieldTail, snapshotJson);

    const CooldownAnswer cooldown = checkPingCooldown();
    std::string relay = relayUrl();
    std::string machineId = computeMachineId();

    const std::string status = pingStatusFor(cooldown, !relay.empty());
    report.messageText = buildReportMessage(folders.developerMode, status, facts.reportId,
                                            pathForDisplay(folders.reports, home));

    PingRequest& ping = report.ping;
    ping.pluginName = facts.pluginName;
    ping.version = facts.version;
    ping.host = kReportHostName;
    ping.relay = std::move(relay);
    ping.machineId = std::move(machineId);
    ping.reportId = facts.reportId;
    ping.shieldText = jsonEscape(shieldTail);
    ping.developerMode = folders.developerMode;
    ping.allowed = cooldown.allowed;
    return report;
}

DiagnosticReport startDiagnosticReport(const FeedbackReporter& reporter, const FramePixels* frame,
                                       std::string_view snapshotJson) {
    DiagnosticReport report = writeDiagnosticReport(reporter, frame, snapshotJson);
    startPing(report.ping);
    return report;
}

} // namespace vantor::diagnostics
