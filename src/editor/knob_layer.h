#pragma once
// Every knob of the knob table, in table order, with its live value, text and highlight.

#include "editor/editor_scene.h"
#include "editor/element_painter.h"
#include "editor/knob_body_cache.h"
#include "platform/canvas.h"

namespace vantor::editor {

// The knobs' scale ticks, for the static layer (after the panels they sit on).
void drawKnobScales(platform::Canvas& canvas);

// Each knob is one retained element: only a knob whose value or highlight changed is redrawn.
void drawKnobLayer(ElementPainter& painter, const EditorScene& scene, KnobBodyCache& bodies);

} // namespace vantor::editor
