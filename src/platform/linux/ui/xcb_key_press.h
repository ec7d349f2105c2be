#pragma once
// The editor's virtual-key code for an X key press, read through the connection's keysym
// tables (x11_key_translation.h holds the rules themselves).

#include <cstdint>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace vantor::platform {

// The modifier bit that NumLock is on, found in the server's modifier map; 0 when none.
uint16_t numLockMask(xcb_connection_t* connection, xcb_key_symbols_t* symbols);

// The code for `key`, by the key rather than by the level pressed (virtualKeyForKey); 0 for keys
// without one. `numLock` is numLockMask's answer, or 0 where the keypad's NumLock columns are not
// looked at.
int virtualKeyForPress(xcb_key_symbols_t* symbols, const xcb_key_press_event_t& key,
                       uint16_t numLock);

} // namespace vantor::platform
