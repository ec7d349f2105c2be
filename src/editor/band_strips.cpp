#include "editor/band_strips.h"

#include "editor/crossover_display.h"
#include "editor/draw_primitives.h"
#include "editor/layout.h"
#include "editor/theme.h"
#include "model/parameter_mapping.h"
#include "state/parameter_text.h"

#include <algorithm>
#include <cstdio>

namespace vantor::editor {

using platform::Brush;
using platform::Pen;

namespace {

constexpr std::string_view kBandTitles[model::kBandCount] = {"SUB", "LO-MID", "HI-MID", "AIR"};
constexpr float kLevelBarWidth = 242;

bool accentBand(int band) {
    return band == 1 || band == 2;
}

float left(const IntRect& r) {
    return static_cast<float>(r.left);
}
float top(const IntRect& r) {
    return static_cast<float>(r.top);
}

struct RangeText {
    char text[32];
};

RangeText bandRange(int band, const std::array<float, 3>& crossovers) {
    RangeText out{};
    const FrequencyText x1 = formatFrequency(crossovers[0]);
    const FrequencyText x2 = formatFrequency(crossovers[1]);
    const FrequencyText x3 = formatFrequency(crossovers[2]);
    switch (band) {
    case 0:
        std::snprintf(out.text, sizeof out.text, "20 - %.13s", x1.text);
        break;
    case 1:
        std::snprintf(out.text, sizeof out.text, "%.13s - %.13s", x1.text, x2.text);
        break;
    case 2:
        std::snprintf(out.text, sizeof out.text, "%.13s - %.13s", x2.text, x3.text);
        break;
    default:
        std::snprintf(out.text, sizeof out.text, "%.13s - 20k", x3.text);
        break;
    }
    return out;
}

// Range text, solo and mute, and the engine selector: everything of a strip that only
// parameters change.
void drawStripControls(platform::Canvas& canvas, const EditorScene& scene, int k,
                       std::string_view range) {
    const auto& p = scene.parameters;
    drawTextAt(canvas, range, theme::uiFont(8.8f), bandStripX(k) + 82, 300, theme::kTextSecondary);

    drawButton(canvas, left(soloRect(k)), top(soloRect(k)), 22, 20, "S",
               model::switchOn(p[model::bandParameter(k, model::kSlotSolo)]), true, false, 8.8f,
               3.5f);
    drawButton(canvas, left(muteRect(k)), top(muteRect(k)), 22, 20, "M",
               model::switchOn(p[model::bandParameter(k, model::kSlotMute)]), true, false, 8.8f,
               3.5f);

    const int typ = model::bandParameter(k, model::kSlotTyp);
    drawButton(canvas, left(enginePreviousRect(k)), top(enginePreviousRect(k)), 24, 24, "<", false,
               false, false, 10, 4.5f);
    const std::string engineName = state::formatParameterValue(typ, p[typ]);
    drawButton(canvas, left(engineNameRect(k)), top(engineNameRect(k)), 202, 24, engineName, true,
               accentBand(k), false, 9.5f, 4.5f);
    drawButton(canvas, left(engineNextRect(k)), top(engineNextRect(k)), 24, 24, ">", false, false,
               false, 10, 4.5f);
}

// The level bar and the effective drive, which move with the audio, inside the strip's well.
void drawStripMeters(ElementPainter& painter, const EditorScene& scene, int k) {
    const float x0 = bandStripX(k);
    const dsp::AnalysisData& analysis = *scene.analysis;
    const size_t band = static_cast<size_t>(k);
    const float level =
        std::clamp(analysis.bandMeter[band].load(std::memory_order_relaxed), 0.0f, 1.0f);
    const bool monoLocked = k == 0 && model::switchOn(scene.parameters[model::kSubMono]);
    char text[32];
    std::snprintf(
        text, sizeof text, "EFF DRIVE: %.0f%%",
        static_cast<double>(analysis.bandEffDrive[band].load(std::memory_order_relaxed) * 100.0f));
    const std::string_view line = monoLocked ? std::string_view("SUB MONO LOCKED") : text;
    painter.nextKey().add(level).add(monoLocked).add(line);
    painter.live("strip meters", bandDriveWell(k), [&](platform::Canvas& canvas) {
        canvas.fillRect(x0 + 22, 589, kLevelBarWidth, 6, Brush::solid(theme::kMeterBackground));
        if (kLevelBarWidth * level > 1) {
            canvas.fillRect(x0 + 22, 589, kLevelBarWidth * level, 6,
                            Brush::solid(theme::kBandColours[k]));
        }
        drawTextAt(canvas, line, theme::uiFont(8, true), x0 + 22, 576,
                   monoLocked ? theme::kSalmon : theme::kTextMuted);
    });
}

void drawStrip(ElementPainter& painter, const EditorScene& scene, int k,
               const std::array<float, 3>& crossovers) {
    const RectF strip = bandStrip(k);
    if (k == scene.selectedBand) {
        // Blending the outline's mostly empty image still costs about half of stroking it.
        painter.nextKey().add(k);
        const RectF bounds{strip.x - 2, strip.y - 2, strip.w + 4, strip.h + 4};
        painter.element(painter.images().selectionOutline, bounds, [&](platform::Canvas& c) {
            const Pen outline = Pen::solid(theme::withAlpha(theme::kBandColours[k], 0xBE), 1.4f);
            fillRoundedRect(c, strip.x, strip.y, strip.w, strip.h, 8, nullptr, &outline);
        });
    }

    const auto& p = scene.parameters;
    const RangeText range = bandRange(k, crossovers);
    painter.nextKey()
        .add(std::string_view(range.text))
        .add(model::switchOn(p[model::bandParameter(k, model::kSlotSolo)]))
        .add(model::switchOn(p[model::bandParameter(k, model::kSlotMute)]))
        .add(p[model::bandParameter(k, model::kSlotTyp)]);
    // From the range text and the engine arrows at the top left to the mute button at the right,
    // outlines included.
    const RectF bounds{strip.x + 12, 297, 264, 55};
    painter.element(painter.images().stripControls[static_cast<size_t>(k)], bounds,
                    [&](platform::Canvas& c) { drawStripControls(c, scene, k, range.text); });

    drawStripMeters(painter, scene, k);
}

} // namespace

void drawBandStripsStatic(platform::Canvas& canvas) {
    for (int k = 0; k < model::kBandCount; ++k) {
        const RectF strip = bandStrip(k);
        drawPanel(canvas, strip.x, strip.y, strip.w, strip.h, kBandTitles[k], accentBand(k));
        const RectF well = bandDriveWell(k);
        const Brush fill = Brush::solid(theme::kWellFill);
        const Pen outline = Pen::solid(theme::kWellOutline, 1.0f);
        fillRoundedRect(canvas, well.x, well.y, well.w, well.h, 5, &fill, &outline);
    }
}

void drawBandStrips(ElementPainter& painter, const EditorScene& scene) {
    const std::array<float, 3> crossovers = displayCrossovers(scene.parameters);
    for (int k = 0; k < model::kBandCount; ++k) {
        drawStrip(painter, scene, k, crossovers);
    }
}

} // namespace vantor::editor
