#include "editor/overlay_menu.h"

#include "editor/draw_primitives.h"
#include "editor/theme.h"

namespace vantor::editor {

using platform::Brush;
using platform::Pen;

namespace {

// The menus borrow the preset browser's look: same panel, shadow, row highlight and dividers.
constexpr platform::Argb kShadow = 0x96040306;
constexpr platform::Argb kPanelFill = 0xFA0E0D12;
constexpr platform::Argb kPanelOutline = 0xE1EE243E;
constexpr platform::Argb kRowHover = 0x28EE243E;
constexpr platform::Argb kSeparator = 0x37D44A60;
constexpr float kTextInset = 20; // leaves room for the current-choice marker
constexpr float kMarkerX = 10;

RectF toRectF(const IntRect& r) {
    return {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.width()),
            static_cast<float>(r.height())};
}

} // namespace

void drawMenuPanel(platform::Canvas& canvas, const IntRect& area) {
    const RectF bounds = toRectF(area);
    const Brush shadow = Brush::solid(kShadow);
    fillRoundedRect(canvas, bounds.x + 3, bounds.y + 4, bounds.w, bounds.h, 6, &shadow, nullptr);
    const Brush fill = Brush::solid(kPanelFill);
    const Pen outline = Pen::solid(kPanelOutline, 1.35f);
    fillRoundedRect(canvas, bounds.x, bounds.y, bounds.w, bounds.h, 5, &fill, &outline);
}

void drawMenuSeparator(platform::Canvas& canvas, const IntRect& area, float y) {
    const RectF bounds = toRectF(area);
    canvas.drawLine(bounds.x + 8, y, bounds.x + bounds.w - 8, y, Pen::solid(kSeparator, 1.0f));
}

void drawMenuRow(platform::Canvas& canvas, const IntRect& area, std::string_view text, bool hovered,
                 bool current) {
    const RectF row = toRectF(area);
    if (hovered) {
        const Brush rowHover = Brush::solid(kRowHover);
        fillRoundedRect(canvas, row.x + 3, row.y + 1, row.w - 6, row.h - 2, 3.5f, &rowHover,
                        nullptr);
    }
    if (current) {
        const float cy = row.y + row.h / 2;
        canvas.fillEllipse(row.x + kMarkerX - 2.5f, cy - 2.5f, 5, 5,
                           Brush::solid(theme::kLightOrange));
    }
    canvas.drawText(text, theme::uiFont(9.5f, current), row.x + kTextInset, row.y,
                    row.w - kTextInset - 6, row.h, theme::kLeftLine,
                    Brush::solid(hovered || current ? theme::kTextPrimary : theme::kTextSecondary));
}

} // namespace vantor::editor
