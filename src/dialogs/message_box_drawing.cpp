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
    const IntRect& r = kBoxIconRect;
    canvas.fillEllipse(f(r.left), f(r.top), f(r.width()), f(r.height()),
                       Brush::solid(palette.markFill));
    canvas.strokeEllipse(f(r.left), f(r.top), f(r.width()), f(r.height()),
                         Pen::solid(palette.markRing, 1.5f));
    canvas.drawText("i", fontOf(palette, kMarkSize, true), f(r.left), f(r.top), f(r.width()),
                    f(r.height()), kCentredLine, Brush::solid(palette.markGlyph));
}

void drawMessage(platform::Canvas& canvas, const BoxPalette& palette, std::string_view message) {
    const IntRect& area = kBoxTextRect;
    canvas.clipRect(f(area.left), f(area.top), f(area.width()), f(area.height()));
    int top = area.top;
    bool heading = true;
    while (top < area.top + area.height()) {
        const std::size_t end = message.find('\n');
        const std::string_view line = message.substr(0, end);
        if (!line.empty()) {
            canvas.drawText(line, fontOf(palette, heading ? kHeadingSize : kBodySize, heading),
                            f(area.left), f(top), f(area.width()), f(kBoxLineHeight), kLeftLine,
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

void drawButton(platform::Canvas& canvas, const BoxPalette& palette, const IntRect& r,
                const char* label, bool isDefault, bool hovered, bool armed) {
    const platform::Argb fill = armed     ? palette.buttonArmedFill
                                : hovered ? palette.buttonHoverFill
                                          : palette.buttonFill;
    canvas.fillRect(f(r.left), f(r.top), f(r.width()), f(r.height()), Brush::solid(fill));
    const platform::Argb outline = isDefault || hovered ? palette.buttonAccent : palette.rule;
    canvas.strokeRect(f(r.left) + 0.5f, f(r.top) + 0.5f, f(r.width()) - 1.0f, f(r.height()) - 1.0f,
                      Pen::solid(outline, isDefault ? 1.5f : 1.0f));
    canvas.drawText(label, fontOf(palette, kButtonTextSize, true), f(r.left), f(r.top),
                    f(r.width()), f(r.height()), kButtonLabel,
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
