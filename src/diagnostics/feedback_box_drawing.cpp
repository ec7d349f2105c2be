/*
 * Paints the feedback box from back to front: panel, button bar, information mark, message, then
 * the two buttons. Positions come from the layout header, the same rectangles that hit testing
 * uses, so picture and clicks stay aligned. Nothing is remembered between calls; the look follows
 * entirely from the message and the pointer state passed in.
 */
#include "diagnostics/feedback_box_drawing.h"

#include "editor/theme.h"

namespace vantor::diagnostics {

namespace {

namespace theme = editor::theme;
using platform::Brush;
using platform::Pen;

constexpr float kHeadingSize = 14.0f;
constexpr float kBodySize = 12.5f;
constexpr float kButtonTextSize = 12.5f;
constexpr platform::Argb kPanelTop = 0xFF18151A;
constexpr platform::Argb kPanelBottom = 0xFF0E0D11;
constexpr platform::Argb kButtonBarFill = 0xFF0A090D;

float f(int value) {
    return static_cast<float>(value);
}

void drawInformationMark(platform::Canvas& canvas) {
    const BoxRect& r = kFeedbackIconRect;
    canvas.fillEllipse(f(r.x), f(r.y), f(r.w), f(r.h), Brush::solid(theme::kCrimson));
    canvas.strokeEllipse(f(r.x), f(r.y), f(r.w), f(r.h), Pen::solid(theme::kOrangeAccent, 1.5f));
    canvas.drawText("i", theme::uiFont(18.0f, true), f(r.x), f(r.y), f(r.w), f(r.h),
                    theme::kCentredLine, Brush::solid(theme::kTextOnRed));
}

void drawMessage(platform::Canvas& canvas, std::string_view message) {
    const BoxRect& area = kFeedbackTextRect;
    // Must be paired with resetClip below: the buttons are drawn later and lie outside this area,
    // so a clip left in place would hide them.
    canvas.clipRect(f(area.x), f(area.y), f(area.w), f(area.h));
    int top = area.y;
    bool heading = true;
    // Rows start at 22, 42 and so on while they are above 254, the area's bottom. That allows
    // twelve rows, the last at 242 with only its upper 12 pixels visible; further lines are
    // dropped.
    while (top < area.y + area.h) {
        const std::size_t end = message.find('\n');
        const std::string_view line = message.substr(0, end);
        // An empty line draws nothing but still takes up a row, and an empty first line uses up
        // the heading style.
        if (!line.empty()) {
            canvas.drawText(line, theme::uiFont(heading ? kHeadingSize : kBodySize, heading),
                            f(area.x), f(top), f(area.w), f(kFeedbackLineHeight), theme::kLeftLine,
                            Brush::solid(heading ? theme::kLightOrange : theme::kTextPrimary));
        }
        heading = false;
        top += kFeedbackLineHeight;
        if (end == std::string_view::npos) {
            break;
        }
        message.remove_prefix(end + 1);
    }
    canvas.resetClip();
}

void drawButton(platform::Canvas& canvas, const BoxRect& r, const char* label, bool isDefault,
                bool hovered, bool armed) {
    // Armed wins over hovered, since a held button is normally under the pointer too.
    const platform::Argb fill = armed     ? theme::kCrimson
                                : hovered ? 0xFF2A1A20
                                          : theme::kMeterBackground;
    canvas.fillRect(f(r.x), f(r.y), f(r.w), f(r.h), Brush::solid(fill));
    const platform::Argb outline = isDefault || hovered ? theme::kRedAccent : theme::kWellOutline;
    // The half-pixel inset centres a one-pixel outline on whole pixels: for Yes, x 468 and width
    // 96 give edges at 468.5 and 563.5.
    canvas.strokeRect(f(r.x) + 0.5f, f(r.y) + 0.5f, f(r.w) - 1.0f, f(r.h) - 1.0f,
                      Pen::solid(outline, isDefault ? 1.5f : 1.0f));
    canvas.drawText(label, theme::uiFont(kButtonTextSize, true), f(r.x), f(r.y), f(r.w), f(r.h),
                    theme::kButtonText,
                    Brush::solid(armed ? theme::kTextOnRed : theme::kTextPrimary));
}

} // namespace

void drawFeedbackBox(platform::Canvas& canvas, std::string_view message,
                     const FeedbackPointer& pointer) {
    const float width = f(kFeedbackBoxWidth);
    const float height = f(kFeedbackBoxHeight);
    canvas.fillRect(0, 0, width, height, Brush::linear(0, 0, kPanelTop, 0, height, kPanelBottom));
    canvas.fillRect(0, f(kFeedbackButtonBarTop), width, height - f(kFeedbackButtonBarTop),
                    Brush::solid(kButtonBarFill));
    canvas.drawLine(0, f(kFeedbackButtonBarTop) + 0.5f, width, f(kFeedbackButtonBarTop) + 0.5f,
                    Pen::solid(theme::kWellOutline, 1.0f));
    drawInformationMark(canvas);
    drawMessage(canvas, message);
    // A held button looks pressed only while the pointer is over it, matching release(), which
    // gives no answer elsewhere.
    drawButton(canvas, kFeedbackYesRect, "Yes", true, pointer.hovered == FeedbackButton::Yes,
               pointer.armed == FeedbackButton::Yes && pointer.hovered == FeedbackButton::Yes);
    drawButton(canvas, kFeedbackNoRect, "No", false, pointer.hovered == FeedbackButton::No,
               pointer.armed == FeedbackButton::No && pointer.hovered == FeedbackButton::No);
}

} // namespace vantor::diagnostics
