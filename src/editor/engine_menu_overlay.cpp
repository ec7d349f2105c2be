#include "editor/engine_menu_overlay.h"

#include "editor/draw_primitives.h"
#include "editor/layout.h"
#include "editor/theme.h"
#include "model/engine_list.h"
#include "model/parameter_mapping.h"

#include <algorithm>

namespace vantor::editor {

using platform::Brush;
using platform::Pen;

namespace {

// The menu borrows the preset browser's look: same panel, shadow, row highlight and dividers.
constexpr platform::Argb kShadow = 0x96040306;
constexpr platform::Argb kPanelFill = 0xFA0E0D12;
constexpr platform::Argb kPanelOutline = 0xE1EE243E;
constexpr platform::Argb kRowHover = 0x28EE243E;
constexpr platform::Argb kSeparator = 0x37D44A60;
constexpr float kTextInset = 20; // leaves room for the current-engine marker
constexpr float kMarkerX = 10;

RectF toRectF(const IntRect& r) {
    return {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.width()),
            static_cast<float>(r.height())};
}

} // namespace

void drawEngineMenu(platform::Canvas& canvas, const EditorScene& scene) {
    const EngineMenuState& menu = scene.interaction.engineMenu;
    if (!menu.open) {
        return;
    }
    const int band = std::clamp(menu.band, 0, model::kBandCount - 1);
    const RectF bounds = toRectF(engineMenuBounds(band));
    const Brush shadow = Brush::solid(kShadow);
    fillRoundedRect(canvas, bounds.x + 3, bounds.y + 4, bounds.w, bounds.h, 6, &shadow, nullptr);
    const Brush fill = Brush::solid(kPanelFill);
    const Pen outline = Pen::solid(kPanelOutline, 1.35f);
    fillRoundedRect(canvas, bounds.x, bounds.y, bounds.w, bounds.h, 5, &fill, &outline);

    const float separatorY =
        static_cast<float>(engineMenuItemRect(band, kEngineMenuGroupSize - 1).bottom) +
        kEngineMenuSeparatorHeight / 2.0f;
    canvas.drawLine(bounds.x + 8, separatorY, bounds.x + bounds.w - 8, separatorY,
                    Pen::solid(kSeparator, 1.0f));

    const int current = model::engineIndex(
        scene.parameters[model::bandParameter(band, model::kSlotTyp)], model::kEngineCount);
    const Brush rowHover = Brush::solid(kRowHover);
    const platform::FontSpec font = theme::uiFont(9.5f);
    const platform::FontSpec currentFont = theme::uiFont(9.5f, true);
    for (int i = 0; i < kEngineMenuItems; ++i) {
        const RectF row = toRectF(engineMenuItemRect(band, i));
        const bool hovered = i == menu.hoverItem;
        const bool isCurrent = i == current;
        if (hovered) {
            fillRoundedRect(canvas, row.x + 3, row.y + 1, row.w - 6, row.h - 2, 3.5f, &rowHover,
                            nullptr);
        }
        if (isCurrent) {
            const float cy = row.y + row.h / 2;
            canvas.fillEllipse(row.x + kMarkerX - 2.5f, cy - 2.5f, 5, 5,
                               Brush::solid(theme::kLightOrange));
        }
        canvas.drawText(
            model::kEngines[static_cast<size_t>(i)].menuName, isCurrent ? currentFont : font,
            row.x + kTextInset, row.y, row.w - kTextInset - 6, row.h, theme::kLeftLine,
            Brush::solid(hovered || isCurrent ? theme::kTextPrimary : theme::kTextSecondary));
    }
}

} // namespace vantor::editor
