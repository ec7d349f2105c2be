/*
 * Builds the closing message from parts made beforehand: the ping line is composed first and
 * handed to the message builder as `statusLine`, and the shortened folder path can serve as
 * `reportsShown`. The functions keep no state and return new strings.
 */
#include "diagnostics/report_messages.h"

namespace vantor::diagnostics {

namespace {

constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerMinute = 60;

} // namespace

// `relayConfigured` matters only when the ping is allowed, `remainingSeconds` only when it is not.
std::string buildPingStatusLine(bool allowed, int64_t remainingSeconds, bool relayConfigured) {
    if (allowed) {
        return relayConfigured ? "✓ Diagnostic ping sent privately to Vantor Audio Engineering "
                                 "(12h rate-limited).\n"
                               : "• Diagnostics saved locally & ready to paste anywhere with "
                                 "Ctrl+V.\n";
    }
    // Integer division drops the leftover seconds: 5000 s gives 1 h, then 1400 / 60 = 23 m. Less
    // than a minute shows as "0h 0m".
    const int64_t hours = remainingSeconds / kSecondsPerHour;
    const int64_t minutes = remainingSeconds % kSecondsPerHour / kSecondsPerMinute;
    return "• Remote Telemetry Cooldown: Active (1 ping / 12h per machine — next auto-send in " +
           std::to_string(hours) + "h " + std::to_string(minutes) + "m)\n";
}

// `statusLine` must bring its own line end, because the report ID bullet follows directly.
// `reportsShown` comes without a trailing slash, since one is added here.
std::string buildReportMessage(bool developerMode, std::string_view statusLine,
                               std::string_view reportId, std::string_view reportsShown) {
    std::string text = "VANTOR AUDIO // DIAGNOSTICS & FEEDBACK SHIELD\n\n";
    if (developerMode) {
        text += "✓ Plugin state snapshot, telemetry & UI screenshot captured!\n"
                "✓ Diagnostic summary copied to your Clipboard (Ctrl+V ready)!\n";
    } else {
        text += "✓ Full plugin state, telemetry & UI screenshot captured!\n"
                "✓ Diagnostic summary COPIED TO CLIPBOARD (Ctrl+V ready)!\n";
    }
    text += statusLine;
    text += "• Report ID: ";
    text += reportId;
    text += "\n• Saved to:  ";
    if (developerMode) {
        text += "feedback_inbox/reports/";
    } else {
        text += reportsShown;
        text += "/";
    }
    text += reportId;
    text += ".json\n\n";
    text += developerMode ? "Open local Reports folder & Dashboard now?\n"
                          : "Open your local Reports folder now?\n";
    text += "• [YES] : Open Local Reports Folder\n"
            "• [NO]  : Return to DAW";
    return text;
}

std::string pathForDisplay(std::string_view path, std::string_view homeFolder) {
    // An empty home would match every path and turn "/tmp" into "~/tmp"; a home of "/" would turn
    // the root itself into "~". A path shorter than the home folder fails the comparison, so the
    // later substr stays in range. `homeFolder` needs to come without a trailing slash, or the
    // paths below it stay unshortened.
    if (homeFolder.empty() || homeFolder == "/" ||
        path.substr(0, homeFolder.size()) != homeFolder) {
        return std::string(path);
    }
    const std::string_view rest = path.substr(homeFolder.size());
    if (rest.empty()) {
        return "~";
    }
    if (rest.front() != '/') {
        return std::string(path); // "/home/ann" must not shorten "/home/anne"
    }
    std::string shown = "~";
    shown.append(rest);
    return shown;
}

} // namespace vantor::diagnostics
