#pragma once
// The window background of the static layer: gradient, glows, a faint brushed texture, the header
// band, the frame, edge highlights and four corner screws. Covers the whole 1200 x 740 units.

#include "platform/canvas.h"

namespace vantor::editor {

void drawBackground(platform::Canvas& canvas);

} // namespace vantor::editor
