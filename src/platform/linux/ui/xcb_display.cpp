#include "platform/linux/ui/xcb_display.h"

namespace vantor::platform {

xcb_connection_t* connectToDisplay(xcb_screen_t*& screen) {
    screen = nullptr;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) == 0) {
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && it.rem > 0; ++i) {
            xcb_screen_next(&it);
        }
        screen = it.rem > 0 ? it.data : nullptr;
    }
    if (screen == nullptr) {
        // A failed connect still hands back an object that must be released.
        xcb_disconnect(connection);
        return nullptr;
    }
    return connection;
}

} // namespace vantor::platform
