#pragma once
// The editor window's outline: its corners cut round by a window region, the shape the Linux
// form gives its window with the X SHAPE extension.

#include <windows.h>

namespace vantor::platform::windows {

// Gives `window` the rounded outline for a width x height client; nothing for a side that is
// not positive. The region's right and bottom edges lie outside it, hence the extra pixel.
void applyRoundedRegion(HWND window, int width, int height);

} // namespace vantor::platform::windows
