#pragma once
// The preset browser overlay: categories on the left, up to eight programs of the listed category
// with their band engines on the right, the engineer's note at the bottom.

#include "editor/editor_scene.h"
#include "platform/canvas.h"

namespace vantor::editor {

// Draws nothing unless the browser is open and there is at least one program.
void drawPresetBrowser(platform::Canvas& canvas, const EditorScene& scene);

} // namespace vantor::editor
