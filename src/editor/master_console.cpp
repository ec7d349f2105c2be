#include "editor/master_console.h"

#include "editor/draw_primitives.h"
#include "editor/layout.h"
#include "editor/theme.h"
#include "model/parameter_mapping.h"
#include "state/parameter_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vantor::editor {

using platform::Brush;
using platform::Pen;

namespace {

constexpr std::string_view kReadoutLabels[3] = {"X1  LO / MID", "X2  MID / HI", "X3  HI / AIR"};
constexpr float kStatusX = 982;

float load(const std::atomic<float>& value) {
    return value.load(std::memory_order_relaxed);
}

} // namespace

float statusLevelDb(float linear) {
    const float db = 20.0f * std::log10(linear > 1e-4f ? linear : 1e-4f);
    return std::clamp(db, -60.0f, 12.0f);
}

void drawMasterConsoleStatic(platform::Canvas& canvas) {
    const RectF console = kMasterConsole;
    drawPanel(canvas, console.x, console.y, console.w, console.h, "MASTER CONSOLE", true);
    for (size_t j = 0; j < kCrossoverReadoutRects.size(); ++j) {
        const IntRect& r = kCrossoverReadoutRects[j];
        canvas.drawText(kReadoutLabels[j], theme::uiFont(8.3f, true), static_cast<float>(r.left),
                        639, static_cast<float>(r.width()), 14, theme::kTopCentre,
                        Brush::solid(theme::kTextMuted));
    }
    const RectF box = kStatusBox;
    const Brush fill = Brush::solid(theme::kWellFill);
    const Pen outline = Pen::solid(theme::kWellOutline, 1.0f);
    fillRoundedRect(canvas, box.x, box.y, box.w, box.h, 6, &fill, &outline);
}

void drawMasterConsole(ElementPainter& painter, const EditorScene& scene) {
    const auto& p = scene.parameters;
    const InteractionState& interaction = scene.interaction;
    for (int j = 0; j < kCrossoverHandles; ++j) {
        const IntRect& r = kCrossoverReadoutRects[static_cast<size_t>(j)];
        const bool hovered = j == interaction.hover.crossover();
        const bool active =
            hovered || j == interaction.dragCrossover || j == scene.valueEntry.target;
        const float value = p[static_cast<size_t>(j)];
        painter.nextKey().add(value).add(hovered).add(active);
        const RectF bounds{static_cast<float>(r.left) - 2, static_cast<float>(r.top) - 2,
                           static_cast<float>(r.width()) + 4, static_cast<float>(r.height()) + 4};
        painter.element(painter.images().crossoverReadouts[static_cast<size_t>(j)], bounds,
                        [&](platform::Canvas& canvas) {
                            drawButton(canvas, static_cast<float>(r.left),
                                       static_cast<float>(r.top), 120, 48,
                                       state::formatParameterValue(j, value), active, j == 1,
                                       hovered, 13.5f, 6);
                        });
    }

    const platform::FontSpec font = theme::uiFont(9, true);
    const bool hq = model::switchOn(p[model::kOversmp]);
    const bool clip = model::switchOn(p[model::kBusClip]);
    painter.nextKey().add(hq).add(clip);
    // The engine and sum lines, inside the status box.
    const RectF fixedLines{kStatusX - 2, 666, kStatusBox.x + kStatusBox.w - kStatusX, 40};
    painter.element(painter.images().fixedStatusLines, fixedLines, [&](platform::Canvas& canvas) {
        char line[64];
        std::snprintf(line, sizeof line, "ENGINE: %s  |  CLIP: %s", hq ? "2x ADAA" : "1x ADAA",
                      clip ? "-0.3dB" : "OFF");
        drawTextAt(canvas, line, font, kStatusX, 670, theme::kTextSecondary);
        drawTextAt(canvas, "SUM: PHASE-COHERENT LR4", font, kStatusX, 690, theme::kTextSecondary);
    });

    const dsp::AnalysisData& a = *scene.analysis;
    const float in = statusLevelDb(std::max(load(a.inMeterL), load(a.inMeterR)));
    const float out = statusLevelDb(
        std::max(std::min(load(a.outMeterL), 1.5f), std::min(load(a.outMeterR), 1.5f)));
    char line[64];
    std::snprintf(line, sizeof line, "IN: %+.1f dB   OUT: %+.1f dB", static_cast<double>(in),
                  static_cast<double>(out));
    painter.nextKey().add(std::string_view(line));
    // The level line, above the fixed lines.
    const RectF levelLine{kStatusX - 2, 646, kStatusBox.x + kStatusBox.w - kStatusX, 19};
    painter.live("level line", levelLine, [&](platform::Canvas& canvas) {
        drawTextAt(canvas, line, font, kStatusX, 650, theme::kTextPrimary);
    });
}

} // namespace vantor::editor
