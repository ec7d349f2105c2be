// Brushes and pens of the canvas on GDI+.
#include "platform/windows/ui/gdiplus_canvas_state.h"

#include <cmath>

namespace vantor::platform::windows {

namespace {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// GDI+ line gradients repeat beyond their two points; the canvas's gradients keep their end
// colours there instead. The brush's line is therefore stretched this many gradient lengths past
// either end, with the colour ramp only in the middle and the end colours held outside it. A
// mirrored repeat (TileFlipX) beyond that keeps the end colours for as long again.
constexpr float kPadLengths = 16.0f;

bool finite(float a, float b, float c, float d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

GpBrush* linearBrush(const Brush& brush) {
    const float dx = brush.x1 - brush.x0;
    const float dy = brush.y1 - brush.y0;
    if (!finite(brush.x0, brush.y0, brush.x1, brush.y1) || (dx == 0 && dy == 0)) {
        return nullptr;
    }
    const GpPointF from{brush.x0 - dx * kPadLengths, brush.y0 - dy * kPadLengths};
    const GpPointF to{brush.x1 + dx * kPadLengths, brush.y1 + dy * kPadLengths};
    GpLineGradient* gradient = nullptr;
    if (GdipCreateLineBrush(&from, &to, brush.from, brush.to, WrapModeTileFlipX, &gradient) != Ok) {
        return nullptr;
    }
    const float whole = 2.0f * kPadLengths + 1.0f;
    const ARGB colours[4] = {brush.from, brush.from, brush.to, brush.to};
    const REAL positions[4] = {0.0f, kPadLengths / whole, (kPadLengths + 1.0f) / whole, 1.0f};
    if (GdipSetLinePresetBlend(gradient, colours, positions, 4) != Ok) {
        GdipDeleteBrush(gradient);
        return nullptr;
    }
    return gradient;
}

// A path gradient over the ellipse: the centre colour at its centre, the edge colour all round
// its outline. Nothing is painted outside the ellipse.
GpBrush* glowBrush(const Brush& brush) {
    const float w = brush.x1;
    const float h = brush.y1;
    if (!(w > 0) || !(h > 0) || !finite(brush.x0, brush.y0, w, h)) {
        return nullptr;
    }
    GpPath* ellipse = nullptr;
    if (GdipCreatePath(FillModeAlternate, &ellipse) != Ok) {
        return nullptr;
    }
    GpPathGradient* gradient = nullptr;
    if (GdipAddPathEllipse(ellipse, brush.x0, brush.y0, w, h) != Ok ||
        GdipCreatePathGradientFromPath(ellipse, &gradient) != Ok) {
        gradient = nullptr;
    }
    GdipDeletePath(ellipse);
    if (gradient == nullptr) {
        return nullptr;
    }
    ARGB edge = brush.to;
    INT edgeCount = 1;
    // The centre is set, not left to GDI+: it takes the mean of the outline's points, which
    // for an ellipse's Bezier points lies off its middle.
    const GpPointF centre{brush.x0 + w * 0.5f, brush.y0 + h * 0.5f};
    if (GdipSetPathGradientCenterPoint(gradient, &centre) != Ok ||
        GdipSetPathGradientCenterColor(gradient, brush.from) != Ok ||
        GdipSetPathGradientSurroundColorsWithCount(gradient, &edge, &edgeCount) != Ok) {
        GdipDeleteBrush(gradient);
        return nullptr;
    }
    return gradient;
}

} // namespace

GdiplusBrush::GdiplusBrush(const Brush& brush) {
    switch (brush.kind) {
    case Brush::Kind::Solid: {
        GpSolidFill* solid = nullptr;
        made = GdipCreateSolidFill(brush.from, &solid) == Ok ? solid : nullptr;
        break;
    }
    case Brush::Kind::Linear:
        made = linearBrush(brush);
        break;
    case Brush::Kind::Radial:
        made = glowBrush(brush);
        break;
    }
}

GdiplusBrush::~GdiplusBrush() {
    if (made != nullptr) {
        GdipDeleteBrush(made);
    }
}

GdiplusPen::GdiplusPen(const Pen& pen) {
    const GdiplusBrush brush(pen.brush);
    if (brush.get() == nullptr) {
        return;
    }
    // A width of 0 is GDI+'s pen of one device pixel at any scale; so is every unusable width.
    const float width = pen.width > 0 && std::isfinite(pen.width) ? pen.width : 0.0f;
    // The pen keeps its own copy of the brush.
    if (GdipCreatePen2(brush.get(), width, UnitWorld, &made) != Ok) {
        made = nullptr;
        return;
    }
    const LineCap cap = pen.roundCaps ? LineCapRound : LineCapFlat;
    GdipSetPenLineCap197819(made, cap, cap, pen.roundCaps ? DashCapRound : DashCapFlat);
    GdipSetPenLineJoin(made, LineJoinMiter);
    if (pen.dashed) {
        // GDI+'s plain dash: dashes of three and gaps of one pen width.
        GdipSetPenDashStyle(made, DashStyleDash);
    }
}

GdiplusPen::~GdiplusPen() {
    if (made != nullptr) {
        GdipDeletePen(made);
    }
}

} // namespace vantor::platform::windows
