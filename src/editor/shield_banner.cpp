/*
 * Paints the notice in a fixed order: the translucent rounded box with its outline, the message
 * inset ten units from the sides, then the reset button, which therefore lies over anything it
 * overlaps. Nothing here tests whether the shield has tripped, so the caller decides when to show
 * it.
 */
#include "editor/shield_banner.h"

#include "editor/draw_primitives.h"
#include "editor/layout.h"
#include "editor/theme.h"

namespace vantor::editor {

void drawShieldBanner(platform::Canvas& canvas) {
    const RectF banner = kShieldBanner;
    const platform::Brush fill = platform::Brush::solid(0xEB1C0C0E);
    const platform::Pen outline = platform::Pen::solid(0xFFF06C5C, 1.5f);
    fillRoundedRect(canvas, banner.x, banner.y, banner.w, banner.h, 8, &fill, &outline);
    canvas.drawText("HOST SHIELD TRIPPED — AUDIO AUTO-BYPASSED", theme::uiFont(12, true),
                    banner.x + 10, banner.y + 10, banner.w - 20, 24, theme::kCentred,
                    platform::Brush::solid(theme::kAmber));
    const IntRect& reset = kResetEngineBounds;
    drawResetButton(canvas, static_cast<float>(reset.left), static_cast<float>(reset.top),
                    static_cast<float>(reset.width()), static_cast<float>(reset.height()), 10,
                    4.5f);
}

} // namespace vantor::editor
