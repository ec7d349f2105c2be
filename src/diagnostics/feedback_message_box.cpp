#include "diagnostics/feedback_message_box.h"

#include "diagnostics/feedback_box_palette.h"

namespace vantor::diagnostics {

bool FeedbackMessageBox::show(uintptr_t owner, const DiagnosticReport& report) {
    reportsFolder = report.reportsFolder;
    dashboardCommand = report.dashboardCommand;
    developerMode = report.developerMode;
    return box.show(owner, kFeedbackBoxTitle, report.messageText, kFeedbackButtons,
                    feedbackBoxPalette());
}

DialogAnswer FeedbackMessageBox::service() {
    const DialogAnswer answer = box.service();
    if (answer == DialogAnswer::Yes) {
        actOnYes();
    }
    return answer;
}

void FeedbackMessageBox::close() {
    box.close();
}

void FeedbackMessageBox::actOnYes() {
    platform::StartedPrograms& programs = box.programs();
    programs.open(reportsFolder);
    if (developerMode) {
        if (!dashboardCommand.empty()) {
            programs.start(dashboardCommand, {});
        }
        programs.open(kDashboardPage);
    }
}

} // namespace vantor::diagnostics
