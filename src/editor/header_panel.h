#pragma once
// The header: the logo (static layer) and the row of live controls (preset arrows and name,
// switches, RECOVER, FEEDBACK, the UPDATE badge and the three header dots).

#include "editor/editor_scene.h"
#include "editor/element_painter.h"
#include "platform/canvas.h"

namespace vantor::editor {

void drawHeaderLogo(platform::Canvas& canvas);
// One retained element: the row changes only with hover, switches, the program and the badge.
void drawHeaderControls(ElementPainter& painter, const EditorScene& scene);

// The preset name the header shows: the current program's, or the first program's name when the
// current index names no program.
std::string_view headerPresetName(const EditorScene& scene);

} // namespace vantor::editor
