#include "editor/draw_primitives.h"

#include "editor/layout.h"
#include "editor/theme.h"

#include <algorithm>

namespace vantor::editor {

using platform::Brush;
using platform::Pen;

namespace {

// A button's look in one of its four states.
struct ButtonLook {
    platform::Argb fill;
    platform::Argb outline;
    float outlineWidth;
    platform::Argb text;
    bool bold;
};

ButtonLook buttonLook(bool active, bool accent, bool hover) {
    if (active) {
        return accent ? ButtonLook{0x40FF7E46, 0xF0FF7E46, 1.35f, theme::kLightOrange, true}
                      : ButtonLook{0x40EE243E, 0xF0EE243E, 1.35f, theme::kTextOnRed, true};
    }
    return hover ? ButtonLook{0xFF2A1820, 0xD2E63852, 1.0f, theme::kTextPrimary, false}
                 : ButtonLook{0xFF18141A, 0xB4802636, 1.0f, theme::kTextSecondary, false};
}

} // namespace

void fillRoundedRect(platform::Canvas& canvas, float x, float y, float w, float h, float radius,
                     const Brush* fill, const Pen* outline) {
    const float d = std::min({2.0f * radius, w, h});
    canvas.beginPath();
    if (d <= 0.5f) {
        canvas.moveTo(x, y);
        canvas.lineTo(x + w, y);
        canvas.lineTo(x + w, y + h);
        canvas.lineTo(x, y + h);
    } else {
        canvas.arc(x, y, d, d, 180, 90);
        canvas.arc(x + w - d, y, d, d, 270, 90);
        canvas.arc(x + w - d, y + h - d, d, d, 0, 90);
        canvas.arc(x, y + h - d, d, d, 90, 90);
    }
    canvas.closeFigure();
    if (fill != nullptr) {
        canvas.fillPath(*fill);
    }
    if (outline != nullptr) {
        canvas.strokePath(*outline);
    }
}

void drawTextAt(platform::Canvas& canvas, std::string_view text, const platform::FontSpec& font,
                float x, float y, platform::Argb colour) {
    canvas.drawText(text, font, x, y, 0, 0, theme::kAtPoint, Brush::solid(colour));
}

void drawTextCentredOn(platform::Canvas& canvas, std::string_view text,
                       const platform::FontSpec& font, float x, float y, platform::Argb colour) {
    canvas.drawText(text, font, x, y, 0, 0, theme::kCentred, Brush::solid(colour));
}

void drawPanel(platform::Canvas& canvas, float x, float y, float w, float h, std::string_view title,
               bool accent) {
    const Brush body = Brush::linear(x, y, 0xFF17151A, x, y + h, 0xFF0E0D11);
    const Pen outline = Pen::solid(0xAF842838, 1.0f);
    fillRoundedRect(canvas, x, y, w, h, 8, &body, &outline);
    canvas.drawLine(x + 8, y + 1, x + w - 8, y + 1, Pen::solid(0x2AE8E0EC, 1.0f));
    const Pen tick = Pen::solid(0x1AD4CEDA, 0.9f);
    canvas.drawLine(x + w - 28, y + 2, x + w - 16, y + 5, tick);
    canvas.drawLine(x + 12, y + h - 4, x + 24, y + h - 2, tick);
    if (!title.empty()) {
        canvas.fillRect(x + 11, y + 10.5f, 3, 11.5f,
                        Brush::solid(accent ? theme::kOrangeAccent : theme::kRedAccent));
        drawTextAt(canvas, title, theme::uiFont(10, true), x + 19, y + 9.5f, theme::kTextPrimary);
    }
}

void fillWell(platform::Canvas& canvas, const RectF& r, float radius) {
    const Brush fill = Brush::solid(theme::kWellFill);
    const Pen outline = Pen::solid(theme::kWellOutline, 1.0f);
    fillRoundedRect(canvas, r.x, r.y, r.w, r.h, radius, &fill, &outline);
}

void drawButton(platform::Canvas& canvas, float x, float y, float w, float h, std::string_view text,
                bool active, bool accent, bool hover, float fontSize, float radius) {
    const ButtonLook look = buttonLook(active, accent, hover);
    const Brush fill = Brush::solid(look.fill);
    const Pen outline = Pen::solid(look.outline, look.outlineWidth);
    fillRoundedRect(canvas, x, y, w, h, radius, &fill, &outline);
    if (!text.empty()) {
        canvas.drawText(text, theme::uiFont(fontSize, look.bold), x + 2, y, w - 4, h,
                        theme::kButtonText, Brush::solid(look.text));
    }
}

void drawHeaderDot(platform::Canvas& canvas, float cx, platform::Argb colour, bool dim,
                   bool hover) {
    constexpr float r = kHeaderDotRadius;
    constexpr float cy = kHeaderDotY;
    if (hover) {
        constexpr float glow = 8.5f;
        canvas.fillEllipse(cx - glow, cy - glow, 2 * glow, 2 * glow,
                           Brush::solid(theme::withAlpha(colour, 0x3C)));
    }
    canvas.fillEllipse(cx - r, cy - r, 2 * r, 2 * r,
                       Brush::solid(dim ? theme::withAlpha(colour, 0x64) : colour));
    // The rim runs half a unit inside the dot's edge.
    canvas.strokeEllipse(cx - r + 0.5f, cy - r + 0.5f, 2 * r - 1, 2 * r - 1,
                         Pen::solid(0x6EFFFFFF, 0.7f));
}

void drawScrew(platform::Canvas& canvas, float cx, float cy) {
    constexpr float head = 3.8f;
    constexpr float inner = 2.3f;
    canvas.fillEllipse(cx - head, cy - head, 2 * head, 2 * head, Brush::solid(0xFF08080A));
    canvas.strokeEllipse(cx - head, cy - head, 2 * head, 2 * head, Pen::solid(0xB956525C, 1.0f));
    canvas.fillEllipse(cx - inner, cy - inner, 2 * inner, 2 * inner, Brush::solid(0xFF222026));
    canvas.drawLine(cx - 1.6f, cy - 1, cx + 1.6f, cy + 1, Pen::solid(0xC80A090C, 1.0f));
}

void drawVerticalMeter(platform::Canvas& canvas, float x, float level) {
    constexpr float top = 105;
    constexpr float height = 132;
    constexpr float foot = top + height;
    canvas.fillRect(x, top, 12, height, Brush::solid(theme::kMeterBackground));
    const float h = std::min(height * level, height);
    if (!(h > 0.5f)) {
        return;
    }
    // The colour belongs to the height, not to the level: the gradient spans the whole meter.
    canvas.fillRect(x, foot - h, 12, h,
                    Brush::linear(x, foot, theme::kCrimson, x, top, theme::kLightOrange));
}

void drawResetButton(platform::Canvas& canvas, float x, float y, float w, float h, float fontSize,
                     float radius) {
    const Brush fill = Brush::solid(0x2AE2BC7A);
    const Pen outline = Pen::solid(0xDCE2BC7A, 1.25f);
    fillRoundedRect(canvas, x, y, w, h, radius, &fill, &outline);
    canvas.drawText("RESET ENGINE", theme::uiFont(fontSize, true), x + 2, y, w - 4, h,
                    theme::kButtonText, Brush::solid(theme::kAmber));
}

} // namespace vantor::editor
