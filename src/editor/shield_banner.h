#pragma once
// The host-shield banner over the middle of the editor while the shield has tripped, with the
// "RESET ENGINE" button that clears it.

#include "platform/canvas.h"

namespace vantor::editor {

void drawShieldBanner(platform::Canvas& canvas);

} // namespace vantor::editor
