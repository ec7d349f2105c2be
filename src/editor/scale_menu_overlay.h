#pragma once
// The display scale menu, drawn inside the editor under the size dot while it is open: one row
// per choice ("100 %" to "200 %"), the editor's scale marked, the row under the pointer lit.
// Drawn last, above everything else.

#include "editor/editor_scene.h"
#include "platform/canvas.h"

namespace vantor::editor {

void drawScaleMenu(platform::Canvas& canvas, const EditorScene& scene);

} // namespace vantor::editor
