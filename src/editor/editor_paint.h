#pragma once
// The two-layer frame pipeline: a static layer drawn once per window size, and a frame buffer
// that holds the finished frame. Each frame, only the damaged rectangles of the frame buffer
// (element_ledger.h says which) are copied from the static layer and receive the live content
// that meets them; the rest still shows the frame before, which is the same there. Needs no
// window: the finished frame is left in `frameBuffer`, its damage in `damage`, for the window (or
// a test) to take.

#include "dsp/analysis/analysis_data.h"
#include "editor/display_scale.h"
#include "editor/editor_scene.h"
#include "editor/element_ledger.h"
#include "editor/element_painter.h"
#include "editor/frame_damage.h"
#include "editor/knob_body_cache.h"
#include "platform/canvas.h"

namespace vantor::editor {

struct EditorSurfaces {
    platform::Surface staticLayer;
    platform::Surface frameBuffer;
    KnobBodyCache knobBodies;
    platform::TextCache text;
    RetainedElements elements; // drawn at the frame buffer's size
    ElementLedger ledger;      // what the frame buffer's elements show, and where
    FrameDamage damage;        // what the last composeFrame changed in the frame buffer
    UnitMapping mapping;       // how the static layer and the elements were drawn
    // The audio side's values as this frame reads them: read once, so that the damage found and
    // the pixels drawn come from the same values.
    dsp::AnalysisData analysis;

    // Retained elements, knob bodies, frame buffer, static layer, text cache; the next frame is
    // composed whole.
    void release();
};

// Everything that does not change between frames, in editor units: background and frame, logo,
// the fixed parts of every panel.
void drawStaticContent(platform::Canvas& canvas);
// The live content of one frame, in editor units, in back-to-front order, every element drawn
// straight into the canvas.
void drawDynamicContent(platform::Canvas& canvas, const EditorScene& scene,
                        KnobBodyCache& knobBodies);
// The same through `painter`, which may keep elements as retained images.
void drawDynamicContent(ElementPainter& painter, const EditorScene& scene,
                        KnobBodyCache& knobBodies);

// Composes a width x height frame into surfaces.frameBuffer, (re)building both layers (and
// dropping the retained elements) when the size or the scene's display scale changed, and leaves
// what changed in surfaces.damage (empty when nothing did). Elements that did not change since the
// last frame are blended from their retained images. False when the size is not positive or a
// surface cannot be made (nothing drawn).
bool composeFrame(EditorSurfaces& surfaces, const EditorScene& scene, int width, int height);

} // namespace vantor::editor
