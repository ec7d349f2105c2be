#pragma once
// One knob: scale ticks, cached body and track, value arc, target ring, pointer, label and value.
// The ticks never change, so they live in the static layer (drawKnobScale); nothing live is drawn
// under a knob before it, so the frame is the same as drawing them with the rest of the knob.

#include "editor/knob_body_cache.h"
#include "editor/layout.h"
#include "platform/canvas.h"

#include <string_view>

namespace vantor::editor {

struct KnobLook {
    bool centred = false;  // the arc grows from the top both ways
    bool hover = false;    // pointer over the knob
    bool targeted = false; // the typed value entry's target
    bool dragged = false;
    bool accent = false; // orange palette instead of red
};

// The pointer angle in degrees for a value 0..1 (clamped): 135 at 0, 405 at 1, clockwise.
float knobPointerAngle(float value);
// The value arc as start and sweep in degrees; a sweep of 1 degree or less draws no arc.
struct KnobArc {
    float startDeg;
    float sweepDeg;
};
KnobArc knobValueArc(float value, bool centred);

// The eleven scale ticks around a knob, from the lower left through the top to the lower right.
void drawKnobScale(platform::Canvas& canvas, float cx, float cy, float radius);

// Everything of the knob but its scale: body, track, value arc, target ring, pointer and texts.
void drawKnob(platform::Canvas& canvas, KnobBodyCache& cache, float cx, float cy, float radius,
              float value, std::string_view label, std::string_view valueText,
              const KnobLook& look);

// Everything drawKnob can put ink on, texts included; retained knob images are cut to it.
RectF knobBounds(platform::Canvas& canvas, float cx, float cy, float radius, std::string_view label,
                 std::string_view valueText);

// The side of the body for `key`, in units: 2 key + 12.
int knobBodySide(int key);
// Renders the body for `key` into `body` at `density` pixels per unit (its side in pixels rounded),
// with the value track on it; false when a surface cannot be made.
bool renderKnobBody(int key, platform::Surface& body, float density = 1.0f);

} // namespace vantor::editor
