#include "dialogs/message_box_drawing.h"

namespace vantor::dialogs {

namespace {

using platform::Brush;
using platform::Pen;
using platform::TextAlign;
using platform::TextFormat;
using platform::TextTrim;

constexpr float kHeadingSize = 14.0f;
constexpr float kBodySize = 12.5f;
constexpr float kButtonTextSize = 12.5f;
constexpr float kMarkSize = 18.0f;
constexpr TextFormat kCentredLine{TextAlign::Centre, TextAlign::Centre, TextTrim::Character, true};
constexpr TextFormat kButtonLabel{TextAlign::Centre, TextAlign::Centre, TextTrim::EllipsisCharacter,
                                  true};
constexpr TextFormat kLeftLine{TextAlign::Near, TextAlign::Centre, TextTrim::EllipsisCharacter,
                               true};

float f(int value) {
    return static_cast<float>(value);
}

platform::FontSpec fontOf(const BoxPalette& palette, float size, bool bold) {
    return {palette.fontFamily, size, bold, false};
}

void drawInformationMark(platform::Canvas& canvas, const BoxPalette& palette) {
    const BoxRect& r = kBoxIconRect;
    canvas.fillEllipse(f(r.x), f(r.y), f(r.w), f(r.h), Brush::solid(palette.markFill));
    canvas.strokeEllipse(f(r.x), f(r.y), f(r.w), f(r.h), Pen::solid(palette.markRing, 1.5f));
    canvas.drawText("i", fontOf(palette, kMarkSize, true), f(r.x), f(r.y), f(r.w), f(r.h),
                    kCentredLine, Brush::solid(palette.markGlyph));
}

void drawMessage(platform::Canvas& canvas, const BoxPalette& palette, std::string_view message) {
    const BoxRect& area = kBoxTextRect;
    canvas.clipRect(f(area.x), f(area.y), f(area.w), f(area.h));
    int top = area.y;
    bool heading = true;
    while (top < area.y + area.h) {
        const std::size_t end = message.find('\n');
        const std::string_view line = message.substr(0, end);
        if (!line.empty()) {
            canvas.drawText(line, fontOf(palette, heading ? kHeadingSize : kBodySize, heading),
                            f(area.x), f(top), f(area.w), f(kBoxLineHeight), kLeftLine,
                            Brush::solid(heading ? palette.heading : palette.body));
        }
        heading = false;
        top += kBoxLineHeight;
        if (end == std::string_view::npos) {
            break;
        }
        message.remove_prefix(end + 1);
    }
    canvas.resetClip();
}

void drawButton(platform::Canvas& canvas, const BoxPalette& palette, const BoxRect& r,
                const char* label, bool isDefault, bool hovered, bool armed) {
    const platform::Argb fill = armed     ? palette.buttonArmedFill
                                : hovered ? palette.buttonHoverFill
                                          : palette.buttonFill;
    canvas.fillRect(f(r.x), f(r.y), f(r.w), f(r.h), Brush::solid(fill));
    const platform::Argb outline = isDefault || hovered ? palette.buttonAccent : palette.rule;
    canvas.strokeRect(f(r.x) + 0.5f, f(r.y) + 0.5f, f(r.w) - 1.0f, f(r.h) - 1.0f,
                      Pen::solid(outline, isDefault ? 1.5f : 1.0f));
    canvas.drawText(label, fontOf(palette, kButtonTextSize, true), f(r.x), f(r.y), f(r.w), f(r.h),
                    kButtonLabel,
                    Brush::solid(armed ? palette.buttonArmedText : palette.buttonText));
}

} // namespace

void drawMessageBox(platform::Canvas& canvas, const BoxPalette& palette, std::string_view message,
                    const BoxPointer& pointer) {
    // The box is laid out on pixel edges (its lines sit half-way between whole coordinates), not
    // in the editor's model of pixel centres on whole coordinates.
    canvas.setPixelCentres(platform::PixelCentres::OnHalves);
    const float width = f(kBoxWidth);
    const float height = f(kBoxHeight);
    canvas.fillRect(0, 0, width, height,
                    Brush::linear(0, 0, palette.panelTop, 0, height, palette.panelBottom));
    canvas.fillRect(0, f(kBoxButtonBarTop), width, height - f(kBoxButtonBarTop),
                    Brush::solid(palette.buttonBarFill));
    canvas.drawLine(0, f(kBoxButtonBarTop) + 0.5f, width, f(kBoxButtonBarTop) + 0.5f,
                    Pen::solid(palette.rule, 1.0f));
    drawInformationMark(canvas, palette);
    drawMessage(canvas, palette, message);
    for (int index = 0; index < boxButtonCount(pointer.buttons); ++index) {
        const BoxButton button = boxButtonAtIndex(index);
        const bool hovered = pointer.hovered == button;
        drawButton(canvas, palette, boxButtonRect(pointer.buttons, index), boxButtonLabel(button),
                   button == BoxButton::Yes, hovered, hovered && pointer.armed == button);
    }
}

} // namespace vantor::dialogs
