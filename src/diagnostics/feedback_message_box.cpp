/*
 * Runs a message box without a loop of its own. show() copies the report's text and paths in and
 * opens the window; each service() call then turns queued events into pointer state, repaint
 * requests or an answer. Routing only asks for repaints, and service() draws once after the queue
 * is empty, so a burst of moves costs one drawing.
 */
#include "diagnostics/feedback_message_box.h"

#include "diagnostics/feedback_box_drawing.h"

namespace vantor::diagnostics {

bool FeedbackMessageBox::show(uintptr_t owner, const DiagnosticReport& report) {
    message = report.messageText;
    reportsFolder = report.reportsFolder;
    dashboardCommand = report.dashboardCommand;
    developerMode = report.developerMode;
    // A new report leaves the pointer state of an open box alone, while a fresh window must not
    // start with what the last one left behind.
    if (!dialog.isOpen()) {
        pointer = FeedbackPointer{};
    }
    return dialog.show(owner, kFeedbackBoxWidth, kFeedbackBoxHeight, kFeedbackBoxTitle);
}

FeedbackAnswer FeedbackMessageBox::service() {
    dialog.programs().reapEnded();
    FeedbackAnswer answer = FeedbackAnswer::None;
    platform::DialogEvent event;
    // Stops at the first answer, so events queued behind it cannot replace it.
    while (answer == FeedbackAnswer::None && dialog.nextEvent(event)) {
        answer = route(event);
    }
    if (answer != FeedbackAnswer::None) {
        // Closing first is possible because actOnYes() needs only the copied strings and the
        // program list, not the window.
        close();
        if (answer == FeedbackAnswer::Yes) {
            actOnYes();
        }
        return answer;
    }
    if (dialog.isOpen() && dialog.repaintAsked()) {
        dialog.repaint(
            [this](platform::Canvas& canvas) { drawFeedbackBox(canvas, message, pointer); });
    }
    return FeedbackAnswer::None;
}

void FeedbackMessageBox::close() {
    dialog.close();
    dialog.programs().reapEnded();
}

FeedbackAnswer FeedbackMessageBox::route(const platform::DialogEvent& event) {
    using Kind = platform::DialogEventKind;
    switch (event.kind) {
    case Kind::Expose:
        dialog.askRepaint();
        break;
    case Kind::PointerMove:
        if (pointer.move(event.x, event.y)) {
            dialog.askRepaint();
        }
        break;
    case Kind::LeftPress:
        if (pointer.press(event.x, event.y)) {
            dialog.askRepaint();
        }
        break;
    case Kind::LeftRelease:
        dialog.askRepaint();
        return pointer.release(event.x, event.y);
    case Kind::KeyPress:
        return feedbackAnswerForKey(event.virtualKey);
    case Kind::CloseRequest:
        return FeedbackAnswer::No;
    case Kind::Destroyed:
        // Gone without an answer (the display went away): nothing to act on.
        break;
    }
    return FeedbackAnswer::None;
}

void FeedbackMessageBox::actOnYes() {
    platform::StartedPrograms& programs = dialog.programs();
    programs.open(reportsFolder);
    if (developerMode) {
        // An empty command skips only the start; the page is opened either way.
        if (!dashboardCommand.empty()) {
            programs.start(dashboardCommand, {});
        }
        programs.open(kDashboardPage);
    }
}

} // namespace vantor::diagnostics
