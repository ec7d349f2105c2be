#pragma once
// The host's frame window in the editor's colours: a dark title bar, the editor's caption,
// border and caption text colours, through the Desktop Window Manager. Cosmetic and optional:
// dwmapi.dll is loaded by name for the call (it is missing on some Windows editions and under
// older Wine), so the module does not import it, and every failure is ignored.

#include <windows.h>

namespace vantor::platform::windows {

void applyDarkCaption(HWND topLevel);

} // namespace vantor::platform::windows
