#pragma once
// What the pointer is over, for the hover looks of the knobs, crossovers, header dots and header
// buttons. Pure; UI thread.

#include "editor/interaction_state.h"

namespace vantor::editor {

// The thirteen hover results at (x, y), each tested on its own. `restoreAvailable` says whether
// "RECOVER" is shown at all.
HoverState hoverAt(int x, int y, float xover1, float xover2, float xover3, bool restoreAvailable);

} // namespace vantor::editor
