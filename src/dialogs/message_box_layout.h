#pragma once
// The self-drawn message box without its window: its fixed size, where its parts lie, and its
// rules. The buttons are push buttons (a press arms the button under the pointer, the release
// over the same button answers), laid out from the right edge. Return answers Yes (the default
// button); Escape and the window manager's close answer Cancel when the box has one, else No, as
// for a system message box. Plain logic, no window.

#include "platform/dialog_answer.h"
#include "platform/geometry.h"

#include <cstdint>

namespace vantor::dialogs {

using platform::DialogAnswer;
using platform::IntRect;

inline constexpr int kBoxWidth = 700;
inline constexpr int kBoxHeight = 330;
inline constexpr IntRect kBoxIconRect = IntRect::ofSize(24, 20, 30, 30);
// The message's lines start here, one kBoxLineHeight apart, clipped to the text area.
inline constexpr IntRect kBoxTextRect = IntRect::ofSize(72, 22, 604, 232);
inline constexpr int kBoxLineHeight = 20;
inline constexpr int kBoxButtonBarTop = 266;

enum class BoxButtons : uint8_t { YesNo, YesNoCancel };
enum class BoxButton : uint8_t { None, Yes, No, Cancel };

// How many buttons a set has, which one stands at `index` (0 = leftmost), and where.
constexpr int boxButtonCount(BoxButtons buttons) {
    return buttons == BoxButtons::YesNoCancel ? 3 : 2;
}
constexpr BoxButton boxButtonAtIndex(int index) {
    return index == 0 ? BoxButton::Yes : index == 1 ? BoxButton::No : BoxButton::Cancel;
}
constexpr IntRect boxButtonRect(BoxButtons buttons, int index) {
    constexpr int kButtonWidth = 96;
    constexpr int kButtonPitch = 112;
    constexpr int kRightmostX = kBoxWidth - 24 - kButtonWidth;
    return IntRect::ofSize(kRightmostX - (boxButtonCount(buttons) - 1 - index) * kButtonPitch, 282,
                           kButtonWidth, 30);
}

const char* boxButtonLabel(BoxButton button);

BoxButton boxButtonAt(BoxButtons buttons, int x, int y);

// The answer a key gives (Windows virtual-key codes); None for every other key.
DialogAnswer boxAnswerForKey(BoxButtons buttons, int virtualKey);

// The answer of the window manager's close.
DialogAnswer boxCloseAnswer(BoxButtons buttons);

// The pointer's part in the rules: the button under it and the one it holds armed.
struct BoxPointer {
    BoxButtons buttons = BoxButtons::YesNo;
    BoxButton hovered = BoxButton::None;
    BoxButton armed = BoxButton::None;

    // Each returns whether the box looks different afterwards.
    bool move(int x, int y);
    bool press(int x, int y);
    // The answer of a release: the armed button when the pointer is still over it.
    DialogAnswer release(int x, int y);
};

} // namespace vantor::dialogs
