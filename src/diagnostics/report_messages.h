#pragma once
// The texts of the message box that closes a report: what was captured, what became of the
// ping, where the report went, and the question whether to open the reports folder. UTF-8,
// with the check marks, bullets and dash as real characters.

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::diagnostics {

inline constexpr const char* kMessageTitle = "Vantor Feedback Shield";

// The ping's line: sent, saved locally only (no relay configured), or held back by the
// cooldown with the time left in whole hours and minutes.
std::string buildPingStatusLine(bool allowed, int64_t remainingSeconds, bool relayConfigured);

// `reportsShown` is the reports folder as the user machine's text names it ("~/..." form);
// developer mode names the inbox instead.
std::string buildReportMessage(bool developerMode, std::string_view statusLine,
                               std::string_view reportId, std::string_view reportsShown);

// `path` with a leading home folder written as "~"; unchanged when it lies elsewhere.
std::string pathForDisplay(std::string_view path, std::string_view homeFolder);

} // namespace vantor::diagnostics
