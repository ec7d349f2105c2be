#pragma once
// A message box of the plug-in's own: a dialog (platform/dialog_window.h) serviced from the
// editor's idle pump rather than by a modal loop of its own, since a loop inside the host's idle
// call would freeze the host. Its owner gives the title, the text, the buttons and the palette,
// and acts on the answer.
//
// One box at a time per owner: showing it again while it is open brings the new text to the
// open box, which comes to the front.
//
// Held by value by its owner; UI thread only. The programs an answer starts are started through
// programs() and collected from service() and close(), and at teardown.

#include "dialogs/message_box_drawing.h"
#include "dialogs/message_box_layout.h"
#include "platform/dialog_window.h"
#include "platform/serviced_dialog.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::dialogs {

class MessageBox {
public:
    MessageBox() = default;
    MessageBox(const MessageBox&) = delete;
    MessageBox& operator=(const MessageBox&) = delete;

    // Shows `message`, transient for `owner` (the host's top-level window; 0 for none). False
    // when no box could be opened.
    bool show(uintptr_t owner, const char* title, std::string_view message, BoxButtons buttons,
              const BoxPalette& palette);
    // Drains the box's events and repaints it. Returns the answer given in this call, closing
    // the box (None while it stays open, and when none is open).
    DialogAnswer service() { return dialog.service(rules); }
    // Closes the box without an answer.
    void close();

    bool isOpen() const { return dialog.isOpen(); }
    uintptr_t nativeHandle() const { return dialog.nativeHandle(); }
    platform::StartedPrograms& programs() { return dialog.programs(); }

private:
    // The box's part in ServicedDialog's routing: its push buttons, keys and picture.
    struct Rules {
        BoxPointer pointer;
        BoxPalette colours{};
        std::string text;

        platform::DialogReaction pointerMove(int x, int y) {
            return {.redraw = pointer.move(x, y)};
        }
        platform::DialogReaction leftPress(int x, int y) { return {.redraw = pointer.press(x, y)}; }
        platform::DialogReaction leftRelease(int x, int y) {
            return {.answer = pointer.release(x, y), .redraw = true};
        }
        DialogAnswer keyPress(int virtualKey) const {
            return boxAnswerForKey(pointer.buttons, virtualKey);
        }
        DialogAnswer closeRequest() const { return boxCloseAnswer(pointer.buttons); }
        void draw(platform::Canvas& canvas) const {
            drawMessageBox(canvas, colours, text, pointer);
        }
    };

    // Its teardown collects the starters still running, for platform::kStarterReapMs at most.
    platform::ServicedDialog dialog;
    Rules rules;
};

} // namespace vantor::dialogs
