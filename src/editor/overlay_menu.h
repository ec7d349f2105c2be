#pragma once
// The look of the editor's overlay menus (the engine menu, the display scale menu): a panel in
// the preset browser's style with its shadow, and rows of text, the current choice marked with a
// dot and the row under the pointer lit. Drawn in editor units.

#include "editor/layout.h"
#include "platform/canvas.h"

#include <string_view>

namespace vantor::editor {

void drawMenuPanel(platform::Canvas& canvas, const IntRect& bounds);
// A divider across the panel at `y`.
void drawMenuSeparator(platform::Canvas& canvas, const IntRect& bounds, float y);
void drawMenuRow(platform::Canvas& canvas, const IntRect& row, std::string_view text, bool hovered,
                 bool current);

} // namespace vantor::editor
