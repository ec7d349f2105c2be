#pragma once
// The four band strips: panels and drive wells (static layer); selection outline, frequency range,
// solo and mute, engine selector, level bar and effective drive (live).

#include "editor/editor_scene.h"
#include "platform/canvas.h"

namespace vantor::editor {

void drawBandStripsStatic(platform::Canvas& canvas);
void drawBandStrips(platform::Canvas& canvas, const EditorScene& scene);

} // namespace vantor::editor
