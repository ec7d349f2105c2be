#include "diagnostics/feedback_message_box.h"

#include "diagnostics/feedback_box_drawing.h"

namespace vantor::diagnostics {

bool FeedbackMessageBox::show(uintptr_t owner, const DiagnosticReport& report) {
    message = report.messageText;
    reportsFolder = report.reportsFolder;
    dashboardCommand = report.dashboardCommand;
    developerMode = report.developerMode;
    repaintPending = true;
    if (window.isOpen()) {
        window.raise();
        return true;
    }
    pointer = FeedbackPointer{};
    if (!window.open(owner, kFeedbackBoxWidth, kFeedbackBoxHeight, kFeedbackBoxTitle)) {
        return false;
    }
    window.raise();
    return true;
}

FeedbackAnswer FeedbackMessageBox::service() {
    programs.reapEnded();
    FeedbackAnswer answer = FeedbackAnswer::None;
    platform::DialogEvent event;
    while (answer == FeedbackAnswer::None && window.isOpen() && window.nextEvent(event)) {
        answer = route(event);
    }
    if (answer != FeedbackAnswer::None) {
        close();
        if (answer == FeedbackAnswer::Yes) {
            actOnYes();
        }
        return answer;
    }
    if (window.isOpen() && repaintPending) {
        repaint();
    }
    return FeedbackAnswer::None;
}

FeedbackMessageBox::~FeedbackMessageBox() {
    close();
    programs.reapWithin(kStarterReapMs);
}

void FeedbackMessageBox::close() {
    window.close();
    frame.release();
    text.clear();
    programs.reapEnded();
}

FeedbackAnswer FeedbackMessageBox::route(const platform::DialogEvent& event) {
    using Kind = platform::DialogEventKind;
    switch (event.kind) {
    case Kind::Expose:
        repaintPending = true;
        break;
    case Kind::PointerMove:
        repaintPending = pointer.move(event.x, event.y) || repaintPending;
        break;
    case Kind::LeftPress:
        repaintPending = pointer.press(event.x, event.y) || repaintPending;
        break;
    case Kind::LeftRelease:
        repaintPending = true;
        return pointer.release(event.x, event.y);
    case Kind::KeyPress:
        return feedbackAnswerForKey(event.virtualKey);
    case Kind::CloseRequest:
        return FeedbackAnswer::No;
    case Kind::Destroyed:
        // Gone without an answer (the display went away): nothing to act on.
        frame.release();
        break;
    }
    return FeedbackAnswer::None;
}

void FeedbackMessageBox::repaint() {
    repaintPending = false;
    if (frame.empty() && !frame.create(kFeedbackBoxWidth, kFeedbackBoxHeight)) {
        return;
    }
    {
        platform::Canvas canvas(frame, text);
        drawFeedbackBox(canvas, message, pointer);
    }
    window.present(frame);
}

void FeedbackMessageBox::actOnYes() {
    programs.open(reportsFolder);
    if (developerMode) {
        if (!dashboardCommand.empty()) {
            programs.start(dashboardCommand, {});
        }
        programs.open(kDashboardPage);
    }
}

} // namespace vantor::diagnostics
