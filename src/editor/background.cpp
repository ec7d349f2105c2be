/*
 * Paints an opaque vertical gradient first and then layers glows, brushed streaks, the header
 * band, the frame and the corner screws over it. The order matters because the glows, streaks and
 * lines are translucent and tint whatever already lies beneath them. Nothing is kept between
 * calls: the streaks take their numbers from a sequence that restarts on each call, so a repaint
 * gives the same picture.
 */
#include "editor/background.h"

#include "editor/draw_primitives.h"
#include "editor/layout.h"
#include "editor/theme.h"

#include <cstdint>

namespace vantor::editor {

using platform::Brush;
using platform::Pen;

namespace {

// A fixed linear congruential sequence, so the texture is the same in every instance.
class TextureSequence {
public:
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state;
    }

private:
    uint32_t state = 97153511u;
};

void drawTexture(platform::Canvas& canvas) {
    TextureSequence s;
    constexpr int kLines = 64;
    // Each line takes four numbers in the order y, x, length, alpha. Adding, dropping or swapping
    // a call shifts every later number and changes the whole texture, the strokes below included.
    for (int i = 0; i < kLines; ++i) {
        const float y = static_cast<float>(s.next() % 740);
        const float x = static_cast<float>(s.next() % 1060);
        const float length = static_cast<float>(s.next() % 180 + 45);
        const uint32_t alpha = s.next() % 6 + 6;
        canvas.drawLine(x, y, x + length, y, Pen::solid((alpha << 24) | 0xDAD4DCu, 1.0f));
    }
    constexpr int kStrokes = 22;
    for (int i = 0; i < kStrokes; ++i) {
        const float x = static_cast<float>(s.next() % 1120 + 24);
        // The first 11 strokes start at y 58 to 67, the other 11 at y 726 to 735.
        const float y = static_cast<float>(s.next() % 10 + (i < kStrokes / 2 ? 58 : 726));
        const float length = static_cast<float>(s.next() % 14 + 6);
        // Multiplier and increment are both odd, so the lowest bit flips on every call. A stroke
        // makes five calls, so the slant alternates from one stroke to the next; with an even
        // number of calls all would lean the same way.
        const float dy = (s.next() & 1u) != 0 ? 1.5f : -1.5f;
        const uint32_t alpha = s.next() % 14 + 16;
        canvas.drawLine(x, y, x + length, y + dy, Pen::solid((alpha << 24) | 0xBEB8C4u, 0.9f));
    }
}

void fillGlow(platform::Canvas& canvas, float x, float y, float w, float h, platform::Argb centre) {
    // The rim is the centre colour at alpha 0, so the glow fades out without a visible edge.
    canvas.fillEllipse(x, y, w, h,
                       Brush::radialEllipse(x, y, w, h, centre, theme::withAlpha(centre, 0)));
}

} // namespace

void drawBackground(platform::Canvas& canvas) {
    constexpr float width = kEditorUnitsWidth;
    constexpr float height = kEditorUnitsHeight;
    canvas.fillRect(0, 0, width, height, Brush::linear(0, 0, 0xFF100F12, 0, height, 0xFF09090C));

    fillGlow(canvas, 144, -133.2f, 912, 414.4f, 0x1EE01834);
    fillGlow(canvas, -90, 570, 340, 260, 0x16A81624);
    fillGlow(canvas, 940, -60, 340, 240, 0x12D2562C);

    drawTexture(canvas);

    const RectF band = kHeaderBand;
    canvas.fillRect(band.x, band.y, band.w, band.h,
                    Brush::linear(0, 0, 0xFF18151A, 0, band.h, 0xFF0E0D11));
    canvas.drawLine(0, band.h, width, band.h, Pen::solid(0xC3D4203A, 1.0f));

    // The half-unit inset keeps the one-unit stroke inside the area: its left side covers x 0 to
    // 1.
    canvas.strokeRect(0.5f, 0.5f, width - 1, height - 1, Pen::solid(0xA5A42236, 1.0f));

    const Pen topLight = Pen::solid(0x22D2CEDA, 1.0f);
    canvas.drawLine(12, 1.5f, 180, 1.5f, topLight);
    canvas.drawLine(1035, 1.5f, 1186, 1.5f, topLight);
    const Pen bottomLight = Pen::solid(0x1CC3BECA, 1.0f);
    canvas.drawLine(22, 738.5f, 240, 738.5f, bottomLight);
    canvas.drawLine(980, 738.5f, 1182, 738.5f, bottomLight);

    drawScrew(canvas, 8, 8);
    drawScrew(canvas, width - 8, 8);
    drawScrew(canvas, 8, height - 8);
    drawScrew(canvas, width - 8, height - 8);
}

} // namespace vantor::editor
