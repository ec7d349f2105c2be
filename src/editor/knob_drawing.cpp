#include "editor/knob_drawing.h"

#include "editor/display_scale.h"
#include "editor/draw_primitives.h"
#include "editor/theme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantor::editor {

using platform::Brush;
using platform::Pen;
using platform::PointF;

namespace {

constexpr float kStartDeg = 135;
constexpr float kRangeDeg = 270;

// The texts: the label centred this far above the knob's edge, the value below it.
constexpr platform::FontSpec kLabelFont = theme::uiFont(9, true);
constexpr platform::FontSpec kValueFont = theme::uiFont(9.5f);
constexpr float kLabelOffset = 15;
constexpr float kValueOffset = 15.5f;
// The target ring, stroked around the knob's edge.
constexpr float kRingOffset = 6.5f;
constexpr float kRingWidth = 1.35f;

PointF polar(float cx, float cy, float radius, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {cx + radius * std::cos(a), cy + radius * std::sin(a)};
}

void fillCircle(platform::Canvas& canvas, float cx, float cy, float r, const Brush& brush) {
    canvas.fillEllipse(cx - r, cy - r, 2 * r, 2 * r, brush);
}
void strokeCircle(platform::Canvas& canvas, float cx, float cy, float r, const Pen& pen) {
    canvas.strokeEllipse(cx - r, cy - r, 2 * r, 2 * r, pen);
}

// The dark ring the value arc runs in.
void drawTrack(platform::Canvas& canvas, float cx, float cy, float r) {
    const float track = r - 1.5f;
    canvas.drawArc(cx - track, cy - track, 2 * track, 2 * track, kStartDeg, kRangeDeg,
                   Pen::solid(0xFF2C1A20, 2.5f, true));
}

void drawBodyShapes(platform::Canvas& canvas, int key, float side) {
    const float c = side / 2;
    const float r = 4.0f * static_cast<float>(key);
    // Five stacked translucent discs shifted downwards make a soft shadow.
    for (int n = 5; n >= 1; --n) {
        const float spread = static_cast<float>(n);
        canvas.fillEllipse(c - r - 1.15f * spread, c - r + 3.51f * spread, 2 * r + 2.3f * spread,
                           2 * r + 2.3f * spread, Brush::solid(0x1A000000));
    }
    fillCircle(canvas, c, c, r, Brush::solid(0xFF070A10));
    strokeCircle(canvas, c, c, r, Pen::solid(0xD2243042, 5.4f));

    const float f = 0.8f * r;
    fillCircle(canvas, c, c, f, Brush::linear(c - f, c - f, 0xFF242C3A, c + f, c + f, 0xFF0B0E15));
    // The rim is lit from above.
    const Pen rim{Brush::linear(c, c - f, 0xB48EB2D6, c, c + f, 0x41243040), 5.2f, false, false};
    strokeCircle(canvas, c, c, f, rim);

    const float k = 0.61f * r;
    fillCircle(canvas, c, c, k, Brush::linear(c, c - k, 0xFF161C26, c, c + k, 0xFF0A0D13));
    strokeCircle(canvas, c, c, k, Pen::solid(0x73485C74, 3.6f));
}

} // namespace

void drawKnobScale(platform::Canvas& canvas, float cx, float cy, float radius) {
    // One path for all eleven ticks: a stroke costs far more to set up than to extend.
    canvas.beginPath();
    for (int i = 0; i <= 10; ++i) {
        const float angle = kStartDeg + 27.0f * static_cast<float>(i);
        const bool major = i == 0 || i == 5 || i == 10;
        const PointF inner = polar(cx, cy, radius + 2.2f, angle);
        const PointF outer = polar(cx, cy, radius + (major ? 5.2f : 3.8f), angle);
        canvas.moveTo(inner.x, inner.y);
        canvas.lineTo(outer.x, outer.y);
    }
    canvas.strokePath(Pen::solid(0x73A898A2, 1.0f));
}

float knobPointerAngle(float value) {
    return kStartDeg + kRangeDeg * std::clamp(value, 0.0f, 1.0f);
}

KnobArc knobValueArc(float value, bool centred) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    return centred ? KnobArc{270, (v - 0.5f) * kRangeDeg} : KnobArc{kStartDeg, v * kRangeDeg};
}

int knobBodySide(int key) {
    return 2 * key + 12;
}

bool renderKnobBody(int key, platform::Surface& body, float density) {
    const int side = knobBodySide(key);
    const int pixels = scaledPixels(density, side);
    platform::Surface large;
    if (!large.create(4 * pixels, 4 * pixels) || !body.create(pixels, pixels)) {
        body.release();
        return false;
    }
    const float perUnit = static_cast<float>(pixels) / static_cast<float>(side);
    {
        // No text is drawn on these canvases; each still needs a cache of its own.
        platform::TextCache text;
        platform::Canvas canvas(large, text);
        // The supersampled body is drawn, and reduced, with pixel centres half-way between whole
        // coordinates (its high-quality pixel offset), unlike the frame.
        canvas.setPixelCentres(platform::PixelCentres::OnHalves);
        canvas.setScale(perUnit, perUnit);
        drawBodyShapes(canvas, key, static_cast<float>(4 * side));
    }
    platform::TextCache text;
    platform::Canvas canvas(body, text);
    const float s = static_cast<float>(pixels);
    canvas.setPixelCentres(platform::PixelCentres::OnHalves);
    canvas.drawSurface(large, 0, 0, s, s);
    // The track never changes either. Drawn here at the body's own size and in the frame's pixel
    // model (with the frame's unit mapping), it lands on the same pixels as when drawn in the
    // frame, and a frame saves one curved stroke per knob.
    canvas.setPixelCentres(platform::PixelCentres::OnWholeNumbers);
    const float offset = unitOffset(perUnit);
    canvas.setTransform(perUnit, perUnit, offset, offset);
    const float centre = static_cast<float>(side) / 2;
    drawTrack(canvas, centre, centre, static_cast<float>(key));
    return true;
}

void drawKnob(platform::Canvas& canvas, KnobBodyCache& cache, float cx, float cy, float radius,
              float value, std::string_view label, std::string_view valueText,
              const KnobLook& look) {
    const platform::Argb base = look.accent ? theme::kOrangeAccent : theme::kRedAccent;
    const platform::Argb light = look.accent ? theme::kLightOrange : theme::kSalmon;
    const float r = radius;

    // The cached body carries the track as well.
    const platform::Surface* body = cache.body(r);
    const bool bodyDrawn = body != nullptr;
    if (bodyDrawn) {
        // Its pixels are the unit squares it covers, cut finer: at a density above 1 its corner
        // sits half a unit less half a body pixel before the rectangle's, where the frame's unit
        // mapping puts that unit square's first pixel. At 1 that is no shift at all.
        const float side = static_cast<float>(knobBodySide(KnobBodyCache::keyFor(r)));
        const float shift = 0.5f - 0.5f * side / static_cast<float>(body->width());
        canvas.drawSurface(*body, cx - side / 2 - shift, cy - side / 2 - shift, side, side);
    }

    const float track = r - 1.5f;
    const float tx = cx - track;
    const float ty = cy - track;
    if (!bodyDrawn) {
        drawTrack(canvas, cx, cy, r);
    }

    const KnobArc arc = knobValueArc(value, look.centred);
    if (std::fabs(arc.sweepDeg) > 1.0f) {
        const uint32_t glowAlpha = look.dragged ? 0x60 : 0x34;
        canvas.drawArc(tx, ty, 2 * track, 2 * track, arc.startDeg, arc.sweepDeg,
                       Pen::solid(theme::withAlpha(base, glowAlpha), 5.0f, true));
        canvas.drawArc(tx, ty, 2 * track, 2 * track, arc.startDeg, arc.sweepDeg,
                       Pen::solid(look.hover || look.dragged ? light : base, 2.65f, true));
    }

    if (look.targeted) {
        strokeCircle(canvas, cx, cy, r + kRingOffset, Pen::solid(0xC3FF6C7C, kRingWidth));
    }

    const float angle = knobPointerAngle(value);
    const PointF inner = polar(cx, cy, 0.22f * r, angle);
    const PointF outer = polar(cx, cy, 0.65f * r, angle);
    canvas.drawLine(inner.x, inner.y, outer.x, outer.y, Pen::solid(0xFFF6F0F4, 2.1f, true));
    fillCircle(canvas, outer.x, outer.y, 1.5f, Brush::solid(light));

    if (!label.empty()) {
        drawTextCentredOn(canvas, label, kLabelFont, cx, cy - (r + kLabelOffset),
                          look.hover ? light : theme::kTextSecondary);
    }
    if (!valueText.empty()) {
        drawTextCentredOn(canvas, valueText, kValueFont, cx, cy + r + kValueOffset,
                          look.hover || look.dragged ? light : theme::kTextPrimary);
    }
}

RectF knobBounds(platform::Canvas& canvas, float cx, float cy, float radius, std::string_view label,
                 std::string_view valueText) {
    // Beyond the target ring's outer edge (r + 7.2), a few units past each text's ends, and half
    // a line height beyond the texts' centres.
    constexpr float kRingReach = 8;
    static_assert(kRingReach >= kRingOffset + kRingWidth / 2);
    constexpr float kTextMargin = 3;
    constexpr float kTextHalfHeight = 10;
    const float labelWidth = canvas.measureText(label, kLabelFont);
    const float valueWidth = canvas.measureText(valueText, kValueFont);
    const float halfWidth =
        std::max({radius + kRingReach, labelWidth / 2 + kTextMargin, valueWidth / 2 + kTextMargin});
    const float top = cy - (radius + kLabelOffset) - kTextHalfHeight;
    const float bottom = cy + radius + kValueOffset + kTextHalfHeight;
    return {cx - halfWidth, top, 2 * halfWidth, bottom - top};
}

} // namespace vantor::editor
