#pragma once
// A finished frame onto a window's device context: the one copy every window of the plug-in
// (the editor, its dialogs) paints with.

#include "platform/canvas.h"

#include <windows.h>

namespace vantor::platform::windows {

// Copies `frame` to `dc` at its origin with one SetDIBitsToDevice; the context's clip limits it
// to what needs painting. False when the frame has no pixels.
bool copyFrameTo(HDC dc, const Surface& frame);

} // namespace vantor::platform::windows
