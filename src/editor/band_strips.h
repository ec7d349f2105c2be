#pragma once
// The four band strips: panels and drive wells (static layer); selection outline, frequency range,
// solo and mute, engine selector, level bar and effective drive (live).

#include "editor/editor_scene.h"
#include "editor/element_painter.h"
#include "platform/canvas.h"

namespace vantor::editor {

void drawBandStripsStatic(platform::Canvas& canvas);
// Each strip's range text and buttons are one retained element; the selection outline, level bar
// and effective drive are drawn each frame.
void drawBandStrips(ElementPainter& painter, const EditorScene& scene);

} // namespace vantor::editor
