#pragma once
// Paints the update panel into a surface the size of the panel's window. UI thread only.

#include "platform/canvas.h"
#include "update/update_panel.h"

namespace vantor::update {

// The whole panel, in logical units scaled by panel.scale.
void drawUpdatePanel(platform::Canvas& canvas, const UpdatePanelState& panel);

} // namespace vantor::update
