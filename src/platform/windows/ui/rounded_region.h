#pragma once
// The outline of the plug-in's windows that draw their own frame: corners cut round by a window
// region, the shape the Linux form gives its windows with the X SHAPE extension.

#include "platform/child_window.h"

#include <windows.h>

namespace vantor::platform::windows {

// Gives `window` the rounded outline, corners of `cornerDiameter` pixels, for a width x height
// client; nothing for a side that is not positive. The region's right and bottom edges lie
// outside it, hence the extra pixel.
void applyRoundedRegion(HWND window, int width, int height, int cornerDiameter = kCornerEllipse);

} // namespace vantor::platform::windows
