#pragma once
// The "TRANSFER CURVE" panel: the selected band's engine curve with its operating point, the two
// output meters and the loudness-match readout.

#include "editor/editor_scene.h"
#include "editor/element_painter.h"
#include "platform/canvas.h"

namespace vantor::editor {

void drawTransferPanelStatic(platform::Canvas& canvas);
// The curve is a retained element (it follows the selected band's parameters); the operating
// point, meters and match readout move with the audio.
void drawTransferPanel(ElementPainter& painter, const EditorScene& scene);

// The band's effective drive as the audio side computes it: its drive plus the ALL DRIVE offset,
// except that an undriven band stays undriven while ALL DRIVE is at or below its centre.
float displayBandDrive(const std::array<float, model::kParameterCount>& parameters, int band);

struct MatchReadout {
    char text[24];
};
// "+1.5dB"; gains under 0.05 dB either way read "+0.0dB".
MatchReadout matchReadoutText(float gainDb);

} // namespace vantor::editor
