#include "dialogs/message_box.h"

namespace vantor::dialogs {

bool MessageBox::show(uintptr_t owner, const char* title, std::string_view message,
                      BoxButtons buttons, const BoxPalette& palette) {
    rules.text = message;
    rules.colours = palette;
    if (!dialog.isOpen() || rules.pointer.buttons != buttons) {
        rules.pointer = BoxPointer{buttons};
    }
    return dialog.show(owner, {.width = kBoxWidth, .height = kBoxHeight}, title);
}

void MessageBox::close() {
    dialog.close();
    dialog.programs().reapEnded();
}

} // namespace vantor::dialogs
