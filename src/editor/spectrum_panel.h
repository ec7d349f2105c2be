#pragma once
// The "4-BAND CROSSOVER & SPECTRUM" panel: frequency regions and grid (static layer); band
// columns with activity bars, input and output spectra, crossover handles and band tabs (live).

#include "editor/editor_scene.h"
#include "editor/element_painter.h"
#include "platform/canvas.h"

namespace vantor::editor {

// The spectrum's baseline (plot bottom less 16) and the height of its -72..0 dB span.
inline constexpr float kSpectrumBaseline = 250;
inline constexpr float kSpectrumSpan = 138;

void drawSpectrumPanelStatic(platform::Canvas& canvas);
// Columns, bars and spectra move with the audio; each crossover handle is a retained element.
void drawSpectrumDisplay(ElementPainter& painter, const EditorScene& scene);
// One retained element, changing with the selected band.
void drawBandTabs(ElementPainter& painter, const EditorScene& scene);

// Whether band k is heard under the solo and mute switches.
bool bandAudible(const std::array<float, model::kParameterCount>& parameters, int band);

} // namespace vantor::editor
