#include "editor/spectrum_panel.h"

#include "editor/crossover_display.h"
#include "editor/draw_primitives.h"
#include "editor/layout.h"
#include "editor/spectrum_analysis.h"
#include "editor/theme.h"
#include "model/parameter_mapping.h"

#include <algorithm>

namespace vantor::editor {

using platform::Brush;
using platform::Pen;
using platform::PointF;

namespace {

struct FrequencyRegion {
    float lowHz;
    float highHz;
    std::string_view longLabel;
    std::string_view shortLabel;
    platform::Argb tint;
};

constexpr FrequencyRegion kRegions[] = {
    {20, 60, "SUB", "SUB", 0x16A8162E},         {60, 200, "BASS", "BASS", 0x12CE2038},
    {200, 500, "LOW MID", "LO-M", 0x10BA3034},  {500, 2000, "MID", "MID", 0x10D45234},
    {2000, 4500, "HI MID", "HI-M", 0x10E23E44}, {4500, 9000, "PRESENCE", "PRES", 0x10BC2648},
    {9000, 20000, "AIR", "AIR", 0x12D0445C},
};

struct GridLine {
    float hz;
    std::string_view label;
};

constexpr GridLine kGrid[] = {
    {30, "30"},   {50, "50"},   {100, "100"}, {200, "200"},   {500, "500"},
    {1000, "1k"}, {2000, "2k"}, {5000, "5k"}, {10000, "10k"}, {16000, "16k"},
};

constexpr float kPlotTop = kSpectrumPlot.y;
constexpr float kPlotHeight = kSpectrumPlot.h;
constexpr float kPlotBottom = kPlotTop + kPlotHeight;
constexpr float kColumnTop = 109;
constexpr float kColumnHeight = 144;
constexpr float kActivityFoot = 251;
constexpr float kActivityHeight = 32;
constexpr float kHandleTop = 110;
constexpr float kHandleBottom = 252;

void drawRegions(platform::Canvas& canvas) {
    bool first = true;
    for (const FrequencyRegion& region : kRegions) {
        const float xa = xAtFrequency(region.lowHz);
        const float w = xAtFrequency(region.highHz) - xa;
        canvas.fillRect(xa, kPlotTop, w, kPlotHeight, Brush::solid(region.tint));
        if (!first) {
            canvas.drawLine(xa, kPlotTop, xa, kPlotBottom, Pen::solid(0x26983848, 1.0f));
        }
        first = false;
        if (w >= 26) {
            canvas.drawText(w >= 56 ? region.longLabel : region.shortLabel, theme::uiFont(8, true),
                            xa + 1, 97, w - 2, 12, theme::kCentredLine, Brush::solid(0xA5CCAEB8));
        }
    }
}

void drawGrid(platform::Canvas& canvas) {
    const Pen line = Pen::solid(0x229E384A, 1.0f);
    for (const GridLine& grid : kGrid) {
        const float x = xAtFrequency(grid.hz);
        canvas.drawLine(x, 110, x, 265, line);
        canvas.drawText(grid.label, theme::uiFont(8), x - 18, 252, 36, 12, theme::kTopCentre,
                        Brush::solid(theme::kTextMuted));
    }
}

uint32_t columnAlpha(bool selected, bool audible) {
    if (selected) {
        return audible ? 0x3A : 0x12;
    }
    return audible ? 0x1A : 0x08;
}

void drawBandColumns(platform::Canvas& canvas, const EditorScene& scene,
                     const std::array<float, 3>& crossovers) {
    const float edges[5] = {kAxisLeft, xAtFrequency(crossovers[0]), xAtFrequency(crossovers[1]),
                            xAtFrequency(crossovers[2]), kAxisLeft + kAxisWidth};
    const dsp::AnalysisData& analysis = *scene.analysis;
    for (int k = 0; k < model::kBandCount; ++k) {
        const bool audible = bandAudible(scene.parameters, k);
        const float left = edges[k];
        float w = edges[k + 1] - left;
        if (!(w > 2)) {
            w = 2;
        }
        const platform::Argb tint = theme::kBandTints[k];
        canvas.fillRect(
            left, kColumnTop, w, kColumnHeight,
            Brush::solid(theme::withAlpha(tint, columnAlpha(k == scene.selectedBand, audible))));

        const size_t band = static_cast<size_t>(k);
        const float meter = std::min(analysis.bandMeter[band].load(std::memory_order_relaxed), 1.f);
        const float drive = analysis.bandEffDrive[band].load(std::memory_order_relaxed);
        float h = (meter * 0.75f + drive * 0.25f) * kActivityHeight;
        if (!(h > 2)) {
            h = 2;
        }
        canvas.fillRect(
            left + 2, kActivityFoot - h, std::max(w - 4, 1.0f), h,
            Brush::solid(theme::withAlpha(theme::kBandColours[k], audible ? 0x62 : 0x18)));
    }
}

void spectrumPoints(const std::array<float, kSpectrumPoints>& frequencyHz,
                    const std::array<float, kSpectrumPoints>& levelsDb, PointF* points) {
    for (size_t d = 0; d < kSpectrumPoints; ++d) {
        points[d] = {xAtFrequency(frequencyHz[d]),
                     kSpectrumBaseline -
                         (levelsDb[d] - kSpectrumFloorDb) / -kSpectrumFloorDb * kSpectrumSpan};
    }
}

void drawSpectra(platform::Canvas& canvas, const EditorScene& scene) {
    const SpectrumLevels levels = analyseSpectrum(*scene.analysis, scene.sampleRate);
    PointF input[kSpectrumPoints];
    PointF area[kSpectrumPoints + 2];
    spectrumPoints(levels.frequencyHz, levels.inputDb, input);
    spectrumPoints(levels.frequencyHz, levels.outputDb, area);
    area[kSpectrumPoints] = {kAxisLeft + kAxisWidth, kSpectrumBaseline};
    area[kSpectrumPoints + 1] = {kAxisLeft, kSpectrumBaseline};

    canvas.fillPolygon(area, kSpectrumPoints + 2, Brush::solid(0x38EA223C), true);
    canvas.drawLines(input, kSpectrumPoints, Pen::solid(0x91C0B2BC, 1.35f));
    canvas.drawLines(area, kSpectrumPoints, Pen::solid(0xF8FF4C62, 2.0f));
}

void drawCrossoverHandle(platform::Canvas& canvas, float hz, bool active) {
    const float x = xAtFrequency(hz);
    canvas.drawLine(x, kHandleTop, x, kHandleBottom,
                    active ? Pen::solid(theme::kLightOrange, 2.2f) : Pen::solid(0xDCF4566C, 1.5f));
    const Brush fill = Brush::solid(active ? 0xF0301218 : 0xE1140E12);
    const Pen outline = Pen::solid(active ? theme::kLightOrange : 0xD2E0344E, 1.0f);
    fillRoundedRect(canvas, x - 24, 112, 48, 16, 3.5f, &fill, &outline);
    canvas.drawText(formatFrequency(hz).text, theme::uiFont(8.5f, true), x - 24, 112, 48, 16,
                    theme::kCentred,
                    Brush::solid(active ? theme::kLightOrange : theme::kTextPrimary));
}

// Handles are drawn in order, so where two overlap the later one stays on top.
void drawCrossoverHandles(ElementPainter& painter, const EditorScene& scene,
                          const std::array<float, 3>& crossovers) {
    // The label box with its outline, and the line down to the handle's foot.
    constexpr float kHalfWidth = 26;
    constexpr float kTop = kHandleTop - 2;
    constexpr float kHeight = kHandleBottom + 2 - kTop;
    const InteractionState& interaction = scene.interaction;
    for (int i = 0; i < 3; ++i) {
        const float hz = crossovers[static_cast<size_t>(i)];
        const bool active = i == interaction.hover.crossover() || i == interaction.dragCrossover;
        painter.nextKey().add(hz).add(active);
        const RectF bounds{xAtFrequency(hz) - kHalfWidth, kTop, 2 * kHalfWidth, kHeight};
        painter.element(painter.images().crossoverHandles[static_cast<size_t>(i)], bounds,
                        [&](platform::Canvas& canvas) { drawCrossoverHandle(canvas, hz, active); });
    }
}

void drawTabs(platform::Canvas& canvas, int selectedBand) {
    constexpr std::string_view kTabNames[model::kBandCount] = {"B1", "B2", "B3", "B4"};
    for (int k = 0; k < model::kBandCount; ++k) {
        const IntRect tab = bandTabRect(k);
        drawButton(canvas, static_cast<float>(tab.left), static_cast<float>(tab.top), 34, 18,
                   kTabNames[k], k == selectedBand, k == 1 || k == 2, false, 8.5f, 3.5f);
    }
}

} // namespace

bool bandAudible(const std::array<float, model::kParameterCount>& parameters, int band) {
    bool anySolo = false;
    for (int k = 0; k < model::kBandCount; ++k) {
        anySolo = anySolo || model::switchOn(parameters[model::bandParameter(k, model::kSlotSolo)]);
    }
    const bool muted = model::switchOn(parameters[model::bandParameter(band, model::kSlotMute)]);
    const bool soloed = model::switchOn(parameters[model::bandParameter(band, model::kSlotSolo)]);
    return !muted && (!anySolo || soloed);
}

void drawSpectrumPanelStatic(platform::Canvas& canvas) {
    const RectF panel = kSpectrumPanel;
    drawPanel(canvas, panel.x, panel.y, panel.w, panel.h, "4-BAND CROSSOVER & SPECTRUM", false);
    canvas.drawText("DRAG X1 / X2 / X3  •  CLICK BAND", theme::uiFont(8.2f, true), 420, 75.5f, 444,
                    14, theme::kRight, Brush::solid(theme::kTextMuted));
    fillWell(canvas, kSpectrumPlot, 6);
    drawRegions(canvas);
    drawGrid(canvas);
}

void drawSpectrumDisplay(ElementPainter& painter, const EditorScene& scene) {
    platform::Canvas& canvas = painter.frame();
    const std::array<float, 3> crossovers = displayCrossovers(scene.parameters);
    const RectF plot = kSpectrumPlot;
    const RectF inside{plot.x + 1, plot.y + 1, plot.w - 2, plot.h - 2};

    // The band columns and the two spectra move with the audio: everything they read.
    const dsp::AnalysisData& analysis = *scene.analysis;
    ElementKey& key = painter.nextKey();
    key.add(scene.selectedBand).add(scene.sampleRate);
    for (int k = 0; k < model::kBandCount; ++k) {
        const size_t band = static_cast<size_t>(k);
        key.add(bandAudible(scene.parameters, k))
            .add(analysis.bandMeter[band].load(std::memory_order_relaxed))
            .add(analysis.bandEffDrive[band].load(std::memory_order_relaxed));
    }
    for (float hz : crossovers) {
        key.add(hz);
    }
    key.add(analysis.scopeWriteIndex.load(std::memory_order_relaxed));
    for (size_t m = 0; m < dsp::kScopeLength; ++m) {
        key.add(analysis.scopeIn[m].load(std::memory_order_relaxed))
            .add(analysis.scopeOut[m].load(std::memory_order_relaxed));
    }
    painter.live("spectrum", inside, [&](platform::Canvas& c) {
        c.clipRect(inside.x, inside.y, inside.w, inside.h);
        drawBandColumns(c, scene, crossovers);
        drawSpectra(c, scene);
        c.resetClip();
    });

    canvas.clipRect(inside.x, inside.y, inside.w, inside.h);
    drawCrossoverHandles(painter, scene, crossovers);
    canvas.resetClip();
}

void drawBandTabs(ElementPainter& painter, const EditorScene& scene) {
    const IntRect first = bandTabRect(0);
    const IntRect last = bandTabRect(model::kBandCount - 1);
    const RectF bounds{static_cast<float>(first.left) - 2, static_cast<float>(first.top) - 2,
                       static_cast<float>(last.right - first.left) + 4,
                       static_cast<float>(last.bottom - first.top) + 4};
    const int selected = scene.selectedBand;
    painter.nextKey().add(selected);
    painter.element(painter.images().bandTabs, bounds,
                    [selected](platform::Canvas& canvas) { drawTabs(canvas, selected); });
}

} // namespace vantor::editor
