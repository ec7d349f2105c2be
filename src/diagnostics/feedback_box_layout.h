#pragma once
// The feedback message box's rules: the shared self-drawn box (dialogs/message_box_layout.h)
// with Yes and No. Return answers Yes, Escape and the window manager's close answer No, as for a
// Yes/No message box. Plain logic, no window.

#include "dialogs/message_box_layout.h"

namespace vantor::diagnostics {

inline constexpr const char* kFeedbackBoxTitle = "Vantor Feedback Shield";
inline constexpr dialogs::BoxButtons kFeedbackButtons = dialogs::BoxButtons::YesNo;

using platform::IntRect;
using FeedbackButton = dialogs::BoxButton;
using platform::DialogAnswer;

inline constexpr int kFeedbackBoxWidth = dialogs::kBoxWidth;
inline constexpr int kFeedbackBoxHeight = dialogs::kBoxHeight;
inline constexpr IntRect kFeedbackIconRect = dialogs::kBoxIconRect;
inline constexpr IntRect kFeedbackTextRect = dialogs::kBoxTextRect;
inline constexpr int kFeedbackLineHeight = dialogs::kBoxLineHeight;
inline constexpr int kFeedbackButtonBarTop = dialogs::kBoxButtonBarTop;
inline constexpr IntRect kFeedbackYesRect = dialogs::boxButtonRect(kFeedbackButtons, 0);
inline constexpr IntRect kFeedbackNoRect = dialogs::boxButtonRect(kFeedbackButtons, 1);

inline FeedbackButton feedbackButtonAt(int x, int y) {
    return dialogs::boxButtonAt(kFeedbackButtons, x, y);
}

// The answer a key gives (Windows virtual-key codes); None for every other key.
inline DialogAnswer feedbackAnswerForKey(int virtualKey) {
    return dialogs::boxAnswerForKey(kFeedbackButtons, virtualKey);
}

// The pointer's part in the rules, over the Yes and No buttons.
struct FeedbackPointer : dialogs::BoxPointer {
    FeedbackPointer() : dialogs::BoxPointer{kFeedbackButtons} {}
};

} // namespace vantor::diagnostics
