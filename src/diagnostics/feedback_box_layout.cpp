/*
 * Maps pointer positions and keys to the box's answers. A press stores the hovered button as
 * armed, and a release compares it with the button then under the pointer.
 */
#include "diagnostics/feedback_box_layout.h"

namespace vantor::diagnostics {

namespace {

constexpr int kVkReturn = 13;
constexpr int kVkEscape = 27;

FeedbackAnswer answerOf(FeedbackButton button) {
    switch (button) {
    case FeedbackButton::Yes:
        return FeedbackAnswer::Yes;
    case FeedbackButton::No:
        return FeedbackAnswer::No;
    case FeedbackButton::None:
        break;
    }
    return FeedbackAnswer::None;
}

} // namespace

// Right and bottom edges are exclusive: Yes covers x 468 to 563, and the gap from 564 to 579 gives
// None.
FeedbackButton feedbackButtonAt(int x, int y) {
    if (kFeedbackYesRect.contains(x, y)) {
        return FeedbackButton::Yes;
    }
    if (kFeedbackNoRect.contains(x, y)) {
        return FeedbackButton::No;
    }
    return FeedbackButton::None;
}

FeedbackAnswer feedbackAnswerForKey(int virtualKey) {
    switch (virtualKey) {
    case kVkReturn:
        return FeedbackAnswer::Yes; // Yes is the default button
    case kVkEscape:
        return FeedbackAnswer::No;
    default:
        return FeedbackAnswer::None;
    }
}

bool FeedbackPointer::move(int x, int y) {
    const FeedbackButton now = feedbackButtonAt(x, y);
    const bool changed = now != hovered;
    hovered = now;
    return changed;
}

bool FeedbackPointer::press(int x, int y) {
    const bool moved = move(x, y);
    const bool changed = hovered != armed;
    // Pressing beside the buttons arms None, so a later release over a button answers nothing.
    armed = hovered;
    return moved || changed;
}

FeedbackAnswer FeedbackPointer::release(int x, int y) {
    // Refreshes hovered first, as the pointer may have moved since the last event.
    move(x, y);
    const FeedbackButton held = armed;
    armed = FeedbackButton::None;
    return held == hovered ? answerOf(held) : FeedbackAnswer::None;
}

} // namespace vantor::diagnostics
