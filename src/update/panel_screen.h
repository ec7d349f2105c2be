#pragma once
// The update panel's scale from the display it opens on. On X11 the window manager publishes
// one work area per desktop and the desktop one DPI setting, so neither depends on the window
// the panel belongs to.

#include "update/panel_scale.h"

#include <cstdint>

namespace vantor::update {

// The work area of the current desktop; the whole screen (1920 x 1080 standing in for a side
// that cannot be read) when the window manager names none.
WorkArea monitorWorkArea();

// Where the panel is placed from: the owner window's rectangle on the screen when there is an
// owner window that can be found, else monitorWorkArea().
WorkArea panelReferenceArea(uintptr_t owner);

// The work area (as monitorWorkArea) and the DPI: the desktop's setting, else the screen's pixels
// per inch, else 96. One short connection to the display per call.
struct DesktopDensity {
    WorkArea work;
    int dpi = kDefaultDpi;
};
DesktopDensity desktopDensity();

// panelScaleFor(work area, DPI) of desktopDensity().
float panelScale();

} // namespace vantor::update
