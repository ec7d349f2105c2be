#include "dialogs/message_box.h"

namespace vantor::dialogs {

bool MessageBox::show(uintptr_t owner, const char* title, std::string_view message,
                      BoxButtons buttons, const BoxPalette& palette) {
    text = message;
    colours = palette;
    if (!dialog.isOpen() || pointer.buttons != buttons) {
        pointer = BoxPointer{buttons};
    }
    return dialog.show(owner, kBoxWidth, kBoxHeight, title);
}

BoxAnswer MessageBox::service() {
    dialog.programs().reapEnded();
    BoxAnswer answer = BoxAnswer::None;
    platform::DialogEvent event;
    while (answer == BoxAnswer::None && dialog.nextEvent(event)) {
        answer = route(event);
    }
    if (answer != BoxAnswer::None) {
        close();
        return answer;
    }
    if (dialog.isOpen() && dialog.repaintAsked()) {
        dialog.repaint(
            [this](platform::Canvas& canvas) { drawMessageBox(canvas, colours, text, pointer); });
    }
    return BoxAnswer::None;
}

void MessageBox::close() {
    dialog.close();
    dialog.programs().reapEnded();
}

BoxAnswer MessageBox::route(const platform::DialogEvent& event) {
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
        return boxAnswerForKey(pointer.buttons, event.virtualKey);
    case Kind::CloseRequest:
        return boxCloseAnswer(pointer.buttons);
    case Kind::Destroyed:
        // Gone without an answer (the display went away): nothing to act on.
        break;
    }
    return BoxAnswer::None;
}

} // namespace vantor::dialogs
