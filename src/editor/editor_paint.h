#pragma once
// The two-layer frame pipeline: a static layer drawn once per window size, and a frame buffer
// that starts each frame as a copy of it and receives the live content. Needs no window: the
// finished frame is left in `frameBuffer` for the window (or a test) to take.

#include "editor/editor_scene.h"
#include "editor/element_painter.h"
#include "editor/knob_body_cache.h"
#include "platform/canvas.h"

namespace vantor::editor {

struct EditorSurfaces {
    platform::Surface staticLayer;
    platform::Surface frameBuffer;
    KnobBodyCache knobBodies;
    platform::TextCache text;
    RetainedElements elements; // drawn at the frame buffer's size

    void release(); // retained elements, knob bodies, frame buffer, static layer, text cache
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
// dropping the retained elements) when the size changed. Elements that did not change since the
// last frame are blended from their retained images. False when the size is not positive or a
// surface cannot be made (nothing drawn).
bool composeFrame(EditorSurfaces& surfaces, const EditorScene& scene, int width, int height);

} // namespace vantor::editor
