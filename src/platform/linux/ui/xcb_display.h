#pragma once
// A private connection to the X display that DISPLAY names, with its default screen. Every
// window and query of the plug-in opens its own, so that nothing is shared with the host's
// connection or between the plug-in's windows.

#include <xcb/xcb.h>

namespace vantor::platform {

// The connection, the caller's to disconnect, with `screen` set to its default screen; null
// (with nothing left open) when there is no display or the screen it names is missing.
xcb_connection_t* connectToDisplay(xcb_screen_t*& screen);

} // namespace vantor::platform
