#pragma once
// The Markdown summary put on the clipboard, ready to paste into an issue: the report's facts,
// a short raw excerpt of the fault log and the state snapshot in a collapsed block. LF line
// ends. Long snapshots are cut; the full one is in the report file.

#include "diagnostics/report_facts.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor::diagnostics {

inline constexpr std::size_t kSummarySnapshotBytes = 1400;
inline constexpr std::size_t kSummaryLogExcerptBytes = 240;

std::string buildClipboardSummary(const ReportFacts& facts, std::string_view reportPath,
                                  std::string_view shieldTail, std::string_view snapshotJson);

} // namespace vantor::diagnostics
