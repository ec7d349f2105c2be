#pragma once
// The reporter's data kept by the plug-in instance: who the reports are about. Every report and
// ping is filed under the same category and host name.

#include "model/product_identity.h"

#include <string>
#include <string_view>

namespace vantor::diagnostics {

struct FeedbackReporter {
    std::string pluginName = model::kProductName;
    std::string version = model::kVersionText;
};

inline constexpr std::string_view kReportCategory = "BUG REPORT";
inline constexpr std::string_view kReportHostName = "VST2 Host";

} // namespace vantor::diagnostics
