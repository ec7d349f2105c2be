#pragma once
// Window messages in the editor's terms: the mouse, wheel and key messages of the editor's
// window as the WindowEvents every window form delivers (platform/child_window.h).

#include "platform/child_window.h"

#include <windows.h>

namespace vantor::platform::windows {

// Wheel deltas come in WHEEL_DELTA per notch, or in smaller parts from high-resolution wheels
// and touchpads; the parts are summed until they make a whole notch, so the editor sees one
// step per notch either way.
class WheelNotches {
public:
    // The whole notches `delta` completes (away from the user positive), the rest kept.
    int add(int delta);

private:
    int partial = 0;
};

// The event `message` makes for the editor; false for a message that makes none. Mouse
// positions are client pixels; the wheel's, which arrive on the screen, are converted against
// `window`. Shift comes with the mouse messages, and is read from the keyboard state for keys.
bool translateInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, WheelNotches& wheel,
                    WindowEvent& event);

} // namespace vantor::platform::windows
