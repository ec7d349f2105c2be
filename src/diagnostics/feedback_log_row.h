#pragma once
// One row of FEEDBACK_LOG.md, the running Markdown table of every report in the feedback
// folder. Rows only: the table never gets a header, so the file can always simply be appended.

#include "diagnostics/report_facts.h"

#include <string>

namespace vantor::diagnostics {

inline constexpr const char* kFeedbackLogFileName = "FEEDBACK_LOG.md";

// The row with its LF line end.
std::string buildFeedbackLogRow(const ReportFacts& facts);

} // namespace vantor::diagnostics
