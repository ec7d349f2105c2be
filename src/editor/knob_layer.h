#pragma once
// Every knob of the knob table, in table order, with its live value, text and highlight.

#include "editor/editor_scene.h"
#include "editor/knob_body_cache.h"
#include "platform/canvas.h"

namespace vantor::editor {

// The knobs' scale ticks, for the static layer (after the panels they sit on).
void drawKnobScales(platform::Canvas& canvas);

void drawKnobLayer(platform::Canvas& canvas, const EditorScene& scene, KnobBodyCache& bodies);

} // namespace vantor::editor
