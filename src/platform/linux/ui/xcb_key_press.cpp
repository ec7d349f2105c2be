#include "platform/linux/ui/xcb_key_press.h"

#include "platform/linux/ui/x11_key_translation.h"
#include "platform/linux/ui/xcb_reply.h"

#include <X11/keysym.h>

namespace vantor::platform {

uint16_t numLockMask(xcb_connection_t* connection, xcb_key_symbols_t* symbols) {
    const XcbOwned<xcb_keycode_t> numLockCodes(xcb_key_symbols_get_keycode(symbols, XK_Num_Lock));
    if (numLockCodes == nullptr) {
        return 0;
    }
    uint16_t mask = 0;
    auto reply = replyWithin<xcb_get_modifier_mapping_reply_t>(
        connection, xcb_get_modifier_mapping(connection));
    if (reply != nullptr) {
        const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(reply.get());
        const int perModifier = reply->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8 && mask == 0; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                const xcb_keycode_t code = map[modifier * perModifier + i];
                for (const xcb_keycode_t* n = numLockCodes.get(); code != 0 && *n != 0; ++n) {
                    if (*n == code) {
                        mask = static_cast<uint16_t>(1u << modifier);
                    }
                }
            }
        }
    }
    return mask;
}

int virtualKeyForPress(xcb_key_symbols_t* symbols, const xcb_key_press_event_t& key,
                       uint16_t numLock) {
    if (symbols == nullptr) {
        return 0;
    }
    const bool shift = (key.state & XCB_MOD_MASK_SHIFT) != 0;
    const bool numLockOn = numLock != 0 && (key.state & numLock) != 0;
    return virtualKeyForKey(xcb_key_symbols_get_keysym(symbols, key.detail, 0),
                            xcb_key_symbols_get_keysym(symbols, key.detail, 1), shift, numLockOn);
}

} // namespace vantor::platform
