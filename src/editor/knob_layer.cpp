#include "editor/knob_layer.h"

#include "editor/knob_drawing.h"
#include "editor/layout.h"
#include "editor/theme.h"
#include "state/parameter_mapping.h"
#include "state/parameter_text.h"

#include <algorithm>

namespace vantor::editor {

void drawKnobScales(platform::Canvas& canvas) {
    for (const KnobSpec& knob : knobTable()) {
        drawKnobScale(canvas, knob.cx, knob.cy, knob.radius);
    }
}

namespace {

// Everything a knob draws, texts included: the target ring reaches r + 7.2, the label sits centred
// r + 15 above the centre and the value r + 15.5 below it.
RectF knobBounds(platform::Canvas& canvas, const KnobSpec& knob, std::string_view valueText) {
    constexpr float kRingReach = 8;
    constexpr float kTextMargin = 3;
    constexpr float kTextHalfHeight = 10;
    const float labelWidth = canvas.measureText(knob.label, theme::uiFont(9, true));
    const float valueWidth = canvas.measureText(valueText, theme::uiFont(9.5f));
    const float halfWidth = std::max(
        {knob.radius + kRingReach, labelWidth / 2 + kTextMargin, valueWidth / 2 + kTextMargin});
    const float top = knob.cy - (knob.radius + 15) - kTextHalfHeight;
    const float bottom = knob.cy + knob.radius + 15.5f + kTextHalfHeight;
    return {knob.cx - halfWidth, top, 2 * halfWidth, bottom - top};
}

} // namespace

void drawKnobLayer(ElementPainter& painter, const EditorScene& scene, KnobBodyCache& bodies) {
    const auto& p = scene.parameters;
    // Sub mono folds band 0 to mono: its width knob shows that instead of a width.
    const int lockedWidth = switchOn(p[kSubMono]) ? bandParameter(0, kSlotWid) : -1;
    const std::array<KnobSpec, kKnobCount>& knobs = knobTable();
    for (int i = 0; i < kKnobCount; ++i) {
        const KnobSpec& knob = knobs[static_cast<size_t>(i)];
        if (!isValidParameter(knob.param)) {
            continue;
        }
        const bool locked = knob.param == lockedWidth;
        const float value = locked ? 0.0f : p[static_cast<size_t>(knob.param)];
        const std::string text =
            locked ? std::string("MONO") : formatParameterValue(knob.param, value);
        KnobLook look;
        look.centred = knob.centred;
        look.accent = knob.accent;
        look.hover = !scene.browser.open && scene.interaction.hover.knob == i;
        look.targeted = scene.valueEntry.target == knob.param;
        look.dragged = scene.interaction.dragKnob == i;
        painter.nextKey()
            .add(value)
            .add(locked)
            .add(look.hover)
            .add(look.targeted)
            .add(look.dragged)
            .add(std::string_view(text));
        painter.element(painter.images().knobs[static_cast<size_t>(i)],
                        knobBounds(painter.frame(), knob, text), [&](platform::Canvas& canvas) {
                            drawKnob(canvas, bodies, knob.cx, knob.cy, knob.radius, value,
                                     knob.label, text, look);
                        });
    }
}

} // namespace vantor::editor
