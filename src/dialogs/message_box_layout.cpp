#include "dialogs/message_box_layout.h"

#include "platform/virtual_keys.h"

namespace vantor::dialogs {

namespace {

BoxAnswer answerOf(BoxButton button) {
    switch (button) {
    case BoxButton::Yes:
        return BoxAnswer::Yes;
    case BoxButton::No:
        return BoxAnswer::No;
    case BoxButton::Cancel:
        return BoxAnswer::Cancel;
    case BoxButton::None:
        break;
    }
    return BoxAnswer::None;
}

} // namespace

const char* boxButtonLabel(BoxButton button) {
    switch (button) {
    case BoxButton::Yes:
        return "Yes";
    case BoxButton::No:
        return "No";
    case BoxButton::Cancel:
        return "Cancel";
    case BoxButton::None:
        break;
    }
    return "";
}

BoxButton boxButtonAt(BoxButtons buttons, int x, int y) {
    for (int index = 0; index < boxButtonCount(buttons); ++index) {
        if (boxButtonRect(buttons, index).contains(x, y)) {
            return boxButtonAtIndex(index);
        }
    }
    return BoxButton::None;
}

BoxAnswer boxAnswerForKey(BoxButtons buttons, int virtualKey) {
    switch (virtualKey) {
    case platform::kVkReturn:
        return BoxAnswer::Yes; // Yes is the default button
    case platform::kVkEscape:
        return boxCloseAnswer(buttons);
    default:
        return BoxAnswer::None;
    }
}

BoxAnswer boxCloseAnswer(BoxButtons buttons) {
    return buttons == BoxButtons::YesNoCancel ? BoxAnswer::Cancel : BoxAnswer::No;
}

bool BoxPointer::move(int x, int y) {
    const BoxButton now = boxButtonAt(buttons, x, y);
    const bool changed = now != hovered;
    hovered = now;
    return changed;
}

bool BoxPointer::press(int x, int y) {
    const bool moved = move(x, y);
    const bool changed = hovered != armed;
    armed = hovered;
    return moved || changed;
}

BoxAnswer BoxPointer::release(int x, int y) {
    move(x, y);
    const BoxButton held = armed;
    armed = BoxButton::None;
    return held == hovered ? answerOf(held) : BoxAnswer::None;
}

} // namespace vantor::dialogs
