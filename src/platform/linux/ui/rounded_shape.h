#pragma once
// The window's outline with rounded corners as horizontal bands of whole pixels, the form the
// X SHAPE extension takes. The outline is the round-rect region the editor has on Windows:
// (0, 0, width + 1, height + 1) with a corner ellipse of 12 x 12 units, the extra unit being the
// edge that Windows regions leave out.

#include "platform/child_window.h"

#include <cstdint>
#include <vector>

namespace vantor::platform {

struct ShapeBand {
    int16_t x = 0;
    int16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
};

// Bands top to bottom, covering the window minus its rounded corners; empty for a side that is
// not positive.
std::vector<ShapeBand> roundedRectBands(int width, int height, int cornerEllipse = kCornerEllipse);

} // namespace vantor::platform
