#include "dialogs/message_box_layout.h"

#include "platform/virtual_keys.h"

namespace vantor::dialogs {

namespace {

DialogAnswer answerOf(BoxButton button) {
    switch (button) {
    case BoxButton::Yes:
        return DialogAnswer::Yes;
    case BoxButton::No:
        return DialogAnswer::No;
    case BoxButton::Cancel:
        return DialogAnswer::Cancel;
    case BoxButton::None:
        break;
    }
    return DialogAnswer::None;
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

DialogAnswer boxAnswerForKey(BoxButtons buttons, int virtualKey) {
    switch (virtualKey) {
    case platform::kVkReturn:
        return DialogAnswer::Yes; // Yes is the default button
    case platform::kVkEscape:
        return boxCloseAnswer(buttons);
    default:
        return DialogAnswer::None;
    }
}

DialogAnswer boxCloseAnswer(BoxButtons buttons) {
    return buttons == BoxButtons::YesNoCancel ? DialogAnswer::Cancel : DialogAnswer::No;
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

DialogAnswer BoxPointer::release(int x, int y) {
    move(x, y);
    const BoxButton held = armed;
    armed = BoxButton::None;
    return held == hovered ? answerOf(held) : DialogAnswer::None;
}

} // namespace vantor::dialogs
