#pragma once
// The "MASTER CONSOLE": crossover labels and status box (static layer); crossover readouts and
// the three status lines (live). The master knobs belong to the knob layer.

#include "editor/editor_scene.h"
#include "editor/element_painter.h"
#include "platform/canvas.h"

namespace vantor::editor {

void drawMasterConsoleStatic(platform::Canvas& canvas);
// Each crossover readout, and the two status lines that only switches change, are retained
// elements; the level line moves with the audio.
void drawMasterConsole(ElementPainter& painter, const EditorScene& scene);

// The status line's level in dB: 20 log10 of the level (at least 1e-4), within -60..+12.
float statusLevelDb(float linear);

} // namespace vantor::editor
