#pragma once
// The engine menu, drawn inside the editor under a band's engine name while it is open: sixteen
// rows in two groups of eight, the band's current engine marked, the row under the pointer lit.
// Drawn last, above everything else.

#include "editor/editor_scene.h"
#include "platform/canvas.h"

namespace vantor::editor {

void drawEngineMenu(platform::Canvas& canvas, const EditorScene& scene);

} // namespace vantor::editor
