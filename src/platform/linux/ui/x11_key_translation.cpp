#include "platform/linux/ui/x11_key_translation.h"

#include "platform/virtual_keys.h"

#include <X11/keysym.h>
#include <array>

namespace vantor::platform {

namespace {

struct KeyRow {
    uint32_t keysym;
    int virtualKey;
};

// "+" shares its key with "=" on most layouts, as VK_OEM_PLUS does on Windows.
constexpr std::array kKeyRows{
    KeyRow{XK_BackSpace, kVkBack},       KeyRow{XK_Return, kVkReturn},
    KeyRow{XK_KP_Enter, kVkReturn},      KeyRow{XK_Escape, kVkEscape},
    KeyRow{XK_plus, kVkOemPlus},         KeyRow{XK_equal, kVkOemPlus},
    KeyRow{XK_KP_Add, kVkAdd},           KeyRow{XK_minus, kVkOemMinus},
    KeyRow{XK_KP_Subtract, kVkSubtract}, KeyRow{XK_period, kVkOemPeriod},
    KeyRow{XK_KP_Decimal, kVkDecimal},
};

bool isKeypadKeysym(uint32_t keysym) {
    return keysym >= XK_KP_Space && keysym <= XK_KP_Equal;
}

bool isDigitKeysym(uint32_t keysym) {
    return keysym >= XK_0 && keysym <= XK_9;
}

// Layouts print their decimal separator on the keypad's decimal key: KP_Separator, or a plain
// comma or period on a level of their own.
bool isKeypadDecimal(uint32_t keysym) {
    return keysym == XK_KP_Decimal || keysym == XK_KP_Separator || keysym == XK_comma ||
           keysym == XK_period;
}

} // namespace

int virtualKeyForKeysym(uint32_t keysym) {
    if (keysym >= XK_0 && keysym <= XK_9) {
        return kVk0 + static_cast<int>(keysym - XK_0);
    }
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
        return kVkNumpad0 + static_cast<int>(keysym - XK_KP_0);
    }
    for (const KeyRow& row : kKeyRows) {
        if (row.keysym == keysym) {
            return row.virtualKey;
        }
    }
    return 0;
}

uint32_t keysymForPress(uint32_t unshifted, uint32_t shifted, bool shift, bool numLock) {
    if (shifted == XK_VoidSymbol || shifted == 0) {
        return unshifted;
    }
    if (numLock && (isKeypadKeysym(unshifted) || isKeypadKeysym(shifted))) {
        return shift ? unshifted : shifted;
    }
    return shift ? shifted : unshifted;
}

int virtualKeyForKey(uint32_t unshifted, uint32_t shifted, bool shift, bool numLock) {
    if (isKeypadKeysym(unshifted) || isKeypadKeysym(shifted)) {
        const uint32_t produced = keysymForPress(unshifted, shifted, shift, numLock);
        return isKeypadDecimal(produced) ? kVkDecimal : virtualKeyForKeysym(produced);
    }
    for (const uint32_t keysym : {unshifted, shifted}) {
        if (isDigitKeysym(keysym)) {
            return virtualKeyForKeysym(keysym);
        }
    }
    const int first = virtualKeyForKeysym(unshifted);
    return first != 0 ? first : virtualKeyForKeysym(shifted);
}

} // namespace vantor::platform
