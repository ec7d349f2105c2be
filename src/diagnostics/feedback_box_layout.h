#pragma once
// The feedback message box without its window: its fixed size, where its parts lie, and its
// rules. Yes and No are push buttons (a press arms the button under the pointer, the release
// over the same button answers); Return answers Yes, Escape answers No, and the window
// manager's close button answers No, as for a Yes/No message box. Plain logic, no window.

#include <cstdint>

namespace vantor::diagnostics {

inline constexpr const char* kFeedbackBoxTitle = "Vantor Feedback Shield";

struct BoxRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

inline constexpr int kFeedbackBoxWidth = 700;
inline constexpr int kFeedbackBoxHeight = 330;
inline constexpr BoxRect kFeedbackIconRect{24, 20, 30, 30};
// The message's lines start here, one kFeedbackLineHeight apart, clipped to the text area.
inline constexpr BoxRect kFeedbackTextRect{72, 22, 604, 232};
inline constexpr int kFeedbackLineHeight = 20;
inline constexpr int kFeedbackButtonBarTop = 266;
inline constexpr BoxRect kFeedbackYesRect{468, 282, 96, 30};
inline constexpr BoxRect kFeedbackNoRect{580, 282, 96, 30};

enum class FeedbackButton : uint8_t { None, Yes, No };
enum class FeedbackAnswer : uint8_t { None, Yes, No };

FeedbackButton feedbackButtonAt(int x, int y);

// The answer a key gives (Windows virtual-key codes); None for every other key.
FeedbackAnswer feedbackAnswerForKey(int virtualKey);

// The pointer's part in the rules: the button under it and the one it holds armed.
struct FeedbackPointer {
    FeedbackButton hovered = FeedbackButton::None;
    FeedbackButton armed = FeedbackButton::None;

    // Each returns whether the box looks different afterwards.
    bool move(int x, int y);
    bool press(int x, int y);
    // The answer of a release: the armed button when the pointer is still over it.
    FeedbackAnswer release(int x, int y);
};

} // namespace vantor::diagnostics
