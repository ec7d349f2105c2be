#pragma once
// X keysyms to the Windows virtual-key codes the editor's key rules are written in, and the
// choice of keysym for a key press from the key's first two keysym columns. Pure functions, so
// the tables can be checked without a display.

#include <cstdint>

namespace vantor::platform {

// The editor's code for a keysym; 0 for keys it has no code for.
int virtualKeyForKeysym(uint32_t keysym);

// The keysym a press produces, by the core protocol's rule for the first two columns: with
// NumLock on and a keypad keysym in the second column, the second column unless Shift is held;
// otherwise Shift picks the second column when there is one.
uint32_t keysymForPress(uint32_t unshifted, uint32_t shifted, bool shift, bool numLock);

} // namespace vantor::platform
