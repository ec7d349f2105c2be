#pragma once
// What the display says about the space a dialog may use and its pixel density, asked once when
// a dialog opens (the update panel sizes itself from it).
//
// Linux: a short-lived XCB connection to the display named by DISPLAY. The work area is the
// window manager's _NET_WORKAREA for the current desktop (the root window's size without one);
// the DPI is the desktop's setting "Xft.dpi" from the root window's resources (what toolkits
// scale by), and the screen's physical size gives a second opinion. UI thread only; waits only
// for the server's replies to these questions.

#include <cstdint>

namespace vantor::platform {

struct ScreenMetrics {
    int workLeft = 0;
    int workTop = 0;
    int workWidth = 0; // 0 when unknown
    int workHeight = 0;
    int screenWidth = 0; // the whole screen in pixels; 0 when unknown
    int screenHeight = 0;
    int settingDpi = 0; // the desktop's DPI setting; 0 when it names none
    int screenDpi = 0;  // horizontal pixels per inch of the screen; 0 when unknown
    // The window asked about, on the screen: 0 x 0 when none was asked about or it is gone.
    int windowLeft = 0;
    int windowTop = 0;
    int windowWidth = 0;
    int windowHeight = 0;
};

// False (and everything 0) when the display cannot be reached. `window`, when not 0, is a window
// of this display (a dialog's owner) whose place on the screen is asked for as well.
bool readScreenMetrics(ScreenMetrics& metrics, uintptr_t window = 0);

} // namespace vantor::platform
