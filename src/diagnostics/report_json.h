#pragma once
// The JSON report file: one member a line, two-space indent, LF line ends (the file is written as
// text, so they become CR LF on Windows). The fault-log tail is escaped; the state snapshot goes
// in as the JSON object it already is.

#include "diagnostics/report_facts.h"

#include <string>
#include <string_view>

namespace vantor::diagnostics {

inline constexpr const char* kReportMessage =
    "Diagnostics snapshot captured from in-plugin FEEDBACK button";

// `shieldTail` raw, as readShieldLogTail gives it; an empty `snapshotJson` becomes {}.
std::string buildReportJson(const ReportFacts& facts, std::string_view shieldTail,
                            std::string_view snapshotJson);

} // namespace vantor::diagnostics
