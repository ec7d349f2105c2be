#pragma once
// The message box's picture: a dark panel, an information mark, the message's lines (the first
// as the heading) and its buttons, Yes as the default button, in the palette of the part that
// shows it (the editor's for FEEDBACK, the update panel's for its fallback). UI thread.

#include "dialogs/message_box_layout.h"
#include "platform/canvas.h"

#include <string_view>

namespace vantor::dialogs {

struct BoxPalette {
    const char* fontFamily;
    platform::Argb panelTop;
    platform::Argb panelBottom;
    platform::Argb buttonBarFill;
    platform::Argb rule; // the button bar's top line and a plain button's outline
    platform::Argb markFill;
    platform::Argb markRing;
    platform::Argb markGlyph;
    platform::Argb heading;
    platform::Argb body;
    platform::Argb buttonFill;
    platform::Argb buttonHoverFill;
    platform::Argb buttonArmedFill;
    platform::Argb buttonAccent; // the default or hovered button's outline
    platform::Argb buttonText;
    platform::Argb buttonArmedText;
};

// Draws the whole kBoxWidth x kBoxHeight box; `message` is UTF-8 with line feeds between its
// lines.
void drawMessageBox(platform::Canvas& canvas, const BoxPalette& palette, std::string_view message,
                    const BoxPointer& pointer);

} // namespace vantor::dialogs
