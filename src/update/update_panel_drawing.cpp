#include "update/update_panel_drawing.h"

#include "dialogs/house_style.h"
#include "update/update_panel_texts.h"

namespace vantor::update {

namespace {

using platform::Argb;
using platform::Brush;
using platform::FontSpec;
using platform::Pen;
using platform::TextAlign;
using platform::TextFormat;
using platform::TextTrim;

constexpr Argb kBackground = 0xFF080A0F;
constexpr Argb kFrame = 0xFF2A3444;
constexpr Argb kHeaderBand = 0xFF10141B;
constexpr Argb kHeaderRule = 0xFF202834;
constexpr Argb kBright = 0xFFECF0F5;
constexpr Argb kSoft = 0xFFB0BCCA;
constexpr Argb kLabel = 0xFF7E8A98;
constexpr Argb kBoxFill = 0xFF0D1118;
constexpr Argb kBoxOutline = 0xFF222B3A;
constexpr Argb kNotesFill = 0xFF06080C;

constexpr TextFormat kLeft{TextAlign::Near, TextAlign::Centre, TextTrim::EllipsisCharacter, true};
constexpr TextFormat kCentred{TextAlign::Centre, TextAlign::Centre, TextTrim::Character, true};
constexpr TextFormat kNotes{TextAlign::Near, TextAlign::Near, TextTrim::EllipsisWord, false};

FontSpec sans(float size, bool bold) {
    return style::uiFont(size, bold);
}

struct ButtonLook {
    Argb fill;
    Argb outline;
};

ButtonLook buttonLook(bool primary, bool hovered) {
    if (primary) {
        return {hovered ? 0xFF163E34u : 0xFF102C24u, hovered ? 0xFF44DCA0u : 0xFF2DB987u};
    }
    return {hovered ? 0xFF1C2430u : 0xFF12171Fu, hovered ? 0xFF44C6F8u : 0xFF2A3444u};
}

void drawButton(platform::Canvas& canvas, PanelControl control, const char* label, bool primary,
                bool hovered) {
    const PanelControlArea& area = panelControlArea(control);
    const auto x = static_cast<float>(area.x);
    const auto y = static_cast<float>(area.y);
    const auto w = static_cast<float>(area.width);
    const auto h = static_cast<float>(area.height);
    const ButtonLook look = buttonLook(primary, hovered);
    canvas.fillRect(x, y, w, h, Brush::solid(look.fill));
    canvas.strokeRect(x, y, w, h, Pen::solid(look.outline, 1.2f));
    canvas.drawText(label, sans(11, true), x, y, w, h, kCentred, Brush::solid(kBright));
}

void drawValueBox(platform::Canvas& canvas, float x, const char* label, const std::string& value,
                  Argb valueColour) {
    canvas.fillRect(x, 88, 224, 48, Brush::solid(kBoxFill));
    canvas.strokeRect(x, 88, 224, 48, Pen::solid(kBoxOutline, 1));
    canvas.drawText(label, sans(9.5f, true), x + 10, 94, 200, 14, kLeft, Brush::solid(kLabel));
    canvas.drawText(value, style::monoFont(12.5f, true), x + 10, 110, 204, 20, kLeft,
                    Brush::solid(valueColour));
}

} // namespace

void drawUpdatePanel(platform::Canvas& canvas, const UpdatePanelState& panel) {
    canvas.setScale(panel.scale, panel.scale);
    const PanelStatusLook look = panelStatusLook(panel.status);

    canvas.fillRect(0, 0, 500, 326, Brush::solid(kBackground));
    canvas.strokeRect(0.75f, 0.75f, 498.5f, 324.5f, Pen::solid(kFrame, 1.5f));
    canvas.fillRect(1, 1, 498, 44, Brush::solid(kHeaderBand));
    canvas.drawLine(1, 45, 499, 45, Pen::solid(kHeaderRule, 1));
    canvas.fillEllipse(18, 17, 10, 10, Brush::solid(look.colour));
    canvas.drawText(kPanelTitle, sans(12.5f, true), 36, 10, 410, 26, kLeft, Brush::solid(kBright));

    const PanelControlArea& box = panelControlArea(PanelControl::CloseBox);
    const bool closeHovered = panel.hover == PanelControl::CloseBox;
    const auto boxX = static_cast<float>(box.x);
    const auto boxY = static_cast<float>(box.y);
    const auto boxW = static_cast<float>(box.width);
    const auto boxH = static_cast<float>(box.height);
    canvas.fillRect(boxX, boxY, boxW, boxH, Brush::solid(closeHovered ? 0xFF3C191Eu : 0xFF161B24u));
    canvas.drawText("\xE2\x9C\x95", sans(11, true), boxX, boxY, boxW, boxH, kCentred,
                    Brush::solid(kSoft));

    canvas.drawText(panel.info.pluginName + look.suffix, sans(15, true), 20, 56, 460, 24, kLeft,
                    Brush::solid(look.colour));
    drawValueBox(canvas, 20, "INSTALLED BUILD", installedValueText(panel.info), kBright);
    drawValueBox(canvas, 256, "LIVE MANIFEST", manifestValueText(panel.info), look.colour);

    canvas.fillRect(20, 148, 460, 108, Brush::solid(kNotesFill));
    canvas.strokeRect(20, 148, 460, 108, Pen::solid(kBoxOutline, 1));
    canvas.drawText(notesText(panel.info), sans(11.5f, false), 30, 156, 440, 92, kNotes,
                    Brush::solid(kSoft));

    drawButton(canvas, PanelControl::Primary, look.primaryButton, true,
               panel.hover == PanelControl::Primary);
    drawButton(canvas, PanelControl::ReleasePortal, "RELEASE PORTAL", false,
               panel.hover == PanelControl::ReleasePortal);
    drawButton(canvas, PanelControl::Close, "CLOSE", false, panel.hover == PanelControl::Close);
}

} // namespace vantor::update
