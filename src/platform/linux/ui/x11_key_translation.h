#pragma once
// X keysyms to the Windows virtual-key codes the editor's key rules are written in, and the
// choice of code for a key press from the key's first two keysym columns. Pure functions, so
// the tables can be checked without a display.

#include <cstdint>

namespace vantor::platform {

// The editor's code for a keysym; 0 for keys it has no code for.
int virtualKeyForKeysym(uint32_t keysym);

// The keysym a press produces from the key's first two columns: on a keypad key (one that
// carries a keypad keysym) with NumLock on, the second column unless Shift is held; otherwise
// Shift picks the second column when there is one.
uint32_t keysymForPress(uint32_t unshifted, uint32_t shifted, bool shift, bool numLock);

// The code of a press of the key whose first two columns are given. A Windows key has one code
// whatever Shift or the layout, so the code goes by the key, not by the level pressed: a digit
// in either column gives that digit (Shift+5 on a US layout, the unshifted number row of a
// French one), else the first column with a code decides ("." is Shift+";" in French). Only the
// keypad switches with NumLock, between its digits and its navigation keys as on Windows, and
// its decimal key types "." whatever separator the layout prints on it.
int virtualKeyForKey(uint32_t unshifted, uint32_t shifted, bool shift, bool numLock);

} // namespace vantor::platform
