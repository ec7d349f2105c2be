#pragma once
// The key vocabulary of every window the plug-in owns: Windows virtual-key codes, which the
// host's effEditKeyDown uses as well. Each system's window form translates its keys into these
// (platform/linux/ui/x11_key_translation.cpp); the editor, the dialogs and the update panel
// read only these. Plain values.

namespace vantor::platform {

enum VirtualKey : int {
    kVkBack = 8,
    kVkReturn = 13,
    kVkShift = 16,
    kVkEscape = 27,
    kVk0 = 48,
    kVk9 = 57,
    kVkNumpad0 = 96,
    kVkNumpad9 = 105,
    kVkAdd = 107,
    kVkSubtract = 109,
    kVkDecimal = 110,
    kVkOemPlus = 187,
    kVkOemMinus = 189,
    kVkOemPeriod = 190,
};

} // namespace vantor::platform
