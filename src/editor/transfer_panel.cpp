#include "editor/transfer_panel.h"

#include "dsp/engines/transfer_curve.h"
#include "editor/draw_primitives.h"
#include "editor/layout.h"
#include "editor/theme.h"
#include "model/parameter_mapping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace vantor::editor {

using platform::Brush;
using platform::Pen;
using platform::PointF;

namespace {

// The curve's frame (layout.h): input -1..1 across it, output -1..1 from its bottom to its top.
constexpr float kCurveLeft = kTransferCurveFrame.x;
constexpr float kCurveWidth = kTransferCurveFrame.w;
constexpr float kCurveCentreX = kTransferCurveFrame.x + kTransferCurveFrame.w / 2;
constexpr float kCurveCentreY = kTransferCurveFrame.y + kTransferCurveFrame.h / 2;
constexpr float kCurveHalfHeight = kTransferCurveFrame.h / 2;
constexpr int kCurveSegments = 64;
constexpr float kAllDriveOffsetScale = 1.4f;

float curveY(int engine, float x, float drive, float bias) {
    return std::clamp(dsp::transferCurve(engine, x, drive, bias), -1.0f, 1.0f);
}

// Meter level 0..1 over -60..+3 dB.
float meterLevel(float linear) {
    const float v = std::min(linear, 1.5f);
    const float db = 20.0f * std::log10(v > 1e-4f ? v : 1e-4f);
    return (std::clamp(db, -60.0f, 3.0f) + 60.0f) / 63.0f;
}

using CurvePoints = std::array<PointF, kCurveSegments + 1>;

CurvePoints curvePoints(int engine, float drive, float bias) {
    CurvePoints curve;
    for (int n = 0; n <= kCurveSegments; ++n) {
        const float t = static_cast<float>(n) / kCurveSegments;
        curve[static_cast<size_t>(n)] = {
            kCurveLeft + kCurveWidth * t,
            kCurveCentreY - kCurveHalfHeight * curveY(engine, 2 * t - 1, drive, bias)};
    }
    return curve;
}

// The glow's mitred corners may reach ten half widths (cairo's miter limit) past a point.
RectF curveBounds(const CurvePoints& curve) {
    constexpr float kReach = 10 * 2.5f + 1;
    float left = curve[0].x, right = left, top = curve[0].y, bottom = top;
    for (const PointF& point : curve) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    return {left - kReach, top - kReach, right - left + 2 * kReach, bottom - top + 2 * kReach};
}

void drawCurve(platform::Canvas& canvas, int band, const CurvePoints& points) {
    const PointF* curve = points.data();
    const platform::Argb colour = theme::kBandColours[band];
    canvas.drawLines(curve, kCurveSegments + 1, Pen::solid(theme::withAlpha(colour, 0x52), 5.0f));
    canvas.drawLines(curve, kCurveSegments + 1, Pen::solid(colour, 2.0f));
}

} // namespace

float displayBandDrive(const std::array<float, model::kParameterCount>& parameters, int band) {
    const float drive = parameters[model::bandParameter(band, model::kSlotDrv)];
    const float offset = (parameters[model::kAllDrv] - 0.5f) * kAllDriveOffsetScale;
    if (drive <= 0.001f && offset <= 0.0f) {
        return 0.0f;
    }
    return std::clamp(drive + offset, 0.0f, 1.0f);
}

MatchReadout matchReadoutText(float gainDb) {
    MatchReadout out{};
    const float shown = std::fabs(gainDb) >= 0.05f ? gainDb : 0.0f;
    std::snprintf(out.text, sizeof out.text, "%+.1fdB", static_cast<double>(shown));
    return out;
}

void drawTransferPanelStatic(platform::Canvas& canvas) {
    const RectF panel = kTransferPanel;
    drawPanel(canvas, panel.x, panel.y, panel.w, panel.h, "TRANSFER CURVE", true);
    fillWell(canvas, kTransferPlot, 6);
    fillWell(canvas, kOutputMeterWell, 5);
    const Pen grid = Pen::solid(0x2CA43A4C, 1.0f);
    canvas.drawLine(kCurveCentreX, 100, kCurveCentreX, 262, grid);
    canvas.drawLine(904, kCurveCentreY, 1114, kCurveCentreY, grid);
    Pen identity = Pen::solid(0x4CC05C6C, 1.0f);
    identity.dashed = true;
    canvas.drawLine(908, 258, 1110, 104, identity);
}

void drawTransferPanel(ElementPainter& painter, const EditorScene& scene) {
    const auto& p = scene.parameters;
    const int band = std::clamp(scene.selectedBand, 0, model::kBandCount - 1);
    const int engine = model::engineIndex(p[model::bandParameter(band, model::kSlotTyp)], 16);
    const float bias = p[model::bandParameter(band, model::kSlotBias)];
    const float drive = displayBandDrive(p, band);

    painter.nextKey().add(band).add(engine).add(drive).add(bias);
    const CurvePoints curve = curvePoints(engine, drive, bias);
    painter.element(painter.images().transferCurve, curveBounds(curve),
                    [&](platform::Canvas& canvas) { drawCurve(canvas, band, curve); });
    const dsp::AnalysisData& analysis = *scene.analysis;
    const float level = std::min(
        analysis.bandMeter[static_cast<size_t>(band)].load(std::memory_order_relaxed), 1.0f);
    painter.nextKey().add(band).add(engine).add(drive).add(bias).add(level);
    painter.live("operating point", kTransferPlot, [&](platform::Canvas& canvas) {
        // Only the positive half of the curve is ever marked.
        if (level > 0.01f) {
            const float y = curveY(engine, level, drive, bias);
            const float cx = kCurveCentreX + 101 * level;
            const float cy = kCurveCentreY - kCurveHalfHeight * y;
            canvas.fillEllipse(cx - 3.5f, cy - 3.5f, 7, 7, Brush::solid(theme::kLightOrange));
        }
    });

    const float left = meterLevel(analysis.outMeterL.load(std::memory_order_relaxed));
    const float right = meterLevel(analysis.outMeterR.load(std::memory_order_relaxed));
    const MatchReadout readout =
        matchReadoutText(analysis.matchGainDb.load(std::memory_order_relaxed));
    const bool match = model::switchOn(p[model::kMatch]);
    painter.nextKey().add(left).add(right).add(std::string_view(readout.text)).add(match);
    painter.live("output meters", kOutputMeterWell, [&](platform::Canvas& canvas) {
        drawVerticalMeter(canvas, 1134, left);
        drawVerticalMeter(canvas, 1152, right);
        const RectF well = kOutputMeterWell;
        canvas.drawText(readout.text, theme::uiFont(8.5f, true), well.x, 243, well.w, 16,
                        theme::kCentred,
                        Brush::solid(match ? theme::kLightOrange : theme::kTextMuted));
    });
}

} // namespace vantor::editor
