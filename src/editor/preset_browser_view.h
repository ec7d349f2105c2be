#pragma once
// The preset browser overlay: categories on the left, up to eight programs of the listed category
// with their band engines on the right, the engineer's note at the bottom.

#include "editor/editor_scene.h"
#include "editor/element_painter.h"
#include "platform/canvas.h"

namespace vantor::editor {

struct BrowserHeading {
    char text[64];
};
// "SUB & BASS  ·  8 STUDIO PRESETS": the category (clamped to 0..8) and how many programs it holds,
// all of them, not only the eight listed.
BrowserHeading browserHeadingText(const std::vector<state::FactoryPreset>& programs, int category);

// Draws nothing unless the browser is open and there is at least one program. One retained
// element: it changes only with the pointer's row, the listed category and the programs.
void drawPresetBrowser(ElementPainter& painter, const EditorScene& scene);

} // namespace vantor::editor
