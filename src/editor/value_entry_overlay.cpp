#include "editor/value_entry_overlay.h"

#include "editor/draw_primitives.h"
#include "editor/layout.h"
#include "editor/theme.h"

#include <cstdio>
#include <optional>

namespace vantor::editor {

namespace {

struct Anchor {
    float cx, cy, radius;
};

std::optional<Anchor> entryAnchor(int target) {
    for (const KnobSpec& knob : knobTable()) {
        if (knob.param == target) {
            return Anchor{knob.cx, knob.cy, knob.radius};
        }
    }
    // Knobs are searched first, so a target reaches this point only if no knob has that parameter.
    // It then serves directly as an index into the crossover readouts.
    if (target >= 0 && target < static_cast<int>(kCrossoverReadoutRects.size())) {
        const IntRect& r = kCrossoverReadoutRects[static_cast<size_t>(target)];
        return Anchor{static_cast<float>(r.left + r.right) / 2,
                      static_cast<float>(r.top + r.bottom) / 2, kKnobRadius};
    }
    return std::nullopt;
}

} // namespace

void drawValueEntryOverlay(platform::Canvas& canvas, const EditorScene& scene) {
    const state::ValueEntry& entry = scene.valueEntry;
    if (entry.target < 0 || entry.text.empty()) {
        return;
    }
    const std::optional<Anchor> anchor = entryAnchor(entry.target);
    if (!anchor) {
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "KEY: %.*s_", static_cast<int>(entry.text.size()),
                  entry.text.data());

    constexpr float kWidth = 88;
    constexpr float kHeight = 21;
    const float x = anchor->cx - kWidth / 2;
    float y = anchor->cy - anchor->radius - 30;
    if (y < 4) {
        // No room above: the box goes under the control.
        y = anchor->cy + anchor->radius + 22;
    }
    const platform::Brush fill = platform::Brush::solid(0xF2080D16);
    const platform::Pen outline = platform::Pen::solid(theme::kAmber, 1.35f);
    fillRoundedRect(canvas, x, y, kWidth, kHeight, 4.5f, &fill, &outline);
    // One line however long the typed number, all of it inside the box: the box is one line
    // high, and a wrapped text would push "KEY:" out of it at the top.
    constexpr float kTextRoom = kWidth - 8;
    const platform::FontSpec font =
        platform::fontFittingWidth(canvas, text, theme::uiFont(10, true), kTextRoom);
    canvas.drawText(text, font, x, y, kWidth, kHeight, theme::kCentredLine,
                    platform::Brush::solid(theme::kAmber));
}

} // namespace vantor::editor
