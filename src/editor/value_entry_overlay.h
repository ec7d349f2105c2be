#pragma once
// The typed value overlay: "KEY: 12.5_" in a small amber box over the knob or crossover readout
// the typed number will go to, while the entry holds text.

#include "editor/editor_scene.h"
#include "platform/canvas.h"

namespace vantor::editor {

void drawValueEntryOverlay(platform::Canvas& canvas, const EditorScene& scene);

} // namespace vantor::editor
