#include "editor/knob_layer.h"

#include "editor/knob_drawing.h"
#include "editor/layout.h"
#include "model/parameter_mapping.h"
#include "state/parameter_text.h"

#include <string>

namespace vantor::editor {

void drawKnobScales(platform::Canvas& canvas) {
    for (const KnobSpec& knob : knobTable()) {
        drawKnobScale(canvas, knob.cx, knob.cy, knob.radius);
    }
}

void drawKnobLayer(ElementPainter& painter, const EditorScene& scene, KnobBodyCache& bodies) {
    const auto& p = scene.parameters;
    // Sub mono folds band 0 to mono: its width knob shows that instead of a width.
    const int lockedWidth =
        model::switchOn(p[model::kSubMono]) ? model::bandParameter(0, model::kSlotWid) : -1;
    const std::array<KnobSpec, kKnobCount>& knobs = knobTable();
    for (int i = 0; i < kKnobCount; ++i) {
        const KnobSpec& knob = knobs[static_cast<size_t>(i)];
        if (!model::isValidParameter(knob.param)) {
            continue;
        }
        const bool locked = knob.param == lockedWidth;
        const float value = locked ? 0.0f : p[static_cast<size_t>(knob.param)];
        const std::string text =
            locked ? std::string("MONO") : state::formatParameterValue(knob.param, value);
        KnobLook look;
        look.centred = knob.centred;
        look.accent = knob.accent;
        look.hover = !scene.browser.open && scene.interaction.hover.indexOf(PressKind::Knob) == i;
        look.targeted = scene.valueEntry.target == knob.param;
        look.dragged = scene.interaction.dragKnob == i;
        painter.nextKey()
            .add(value)
            .add(locked)
            .add(look.hover)
            .add(look.targeted)
            .add(look.dragged)
            .add(std::string_view(text));
        painter.element(
            painter.images().knobs[static_cast<size_t>(i)],
            knobBounds(painter.frame(), knob.cx, knob.cy, knob.radius, knob.label, text),
            [&](platform::Canvas& canvas) {
                drawKnob(canvas, bodies, knob.cx, knob.cy, knob.radius, value, knob.label, text,
                         look);
            });
    }
}

} // namespace vantor::editor
