#pragma once
// What a Canvas keeps behind its opaque context pointer, shared by the shape and the text files.
// cairo puts a context into a permanent error state after a failed call; the canvas then builds
// a fresh context on the same target and restores the transform and clip, so one failed call
// never costs the rest of the frame.

#include "platform/canvas.h"

#include <cairo.h>

namespace vantor::platform {

// The device pixels [left, right) x [top, bottom): what a clip or an image covers.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct CairoCanvasState {
    cairo_surface_t* target = nullptr;
    cairo_t* cr = nullptr;
    cairo_matrix_t transform{1, 0, 0, 1, 0, 0}; // drawing units -> device, in the canvas's model
    PixelCentres centres = PixelCentres::OnWholeNumbers;
    bool clipped = false;
    PixelBox clip;
};

// The matrix cairo draws with: the canvas's transform, then the step from the canvas's pixel
// model to cairo's, whose pixel (i, j) covers [i, i + 1] x [j, j + 1]; `shortOfStep` device
// pixels less of that step where asked.
cairo_matrix_t cairoMatrixOf(const CairoCanvasState& state, double shortOfStep = 0.0);

// cairo puts every glyph on whole pixels, and a text on a whole coordinate of the model starts on
// a pixel centre: half-way between two pixel corners, where a transform's float noise would pick
// either (one in the frame, the other in an element's own image). Text takes a step this much
// short of the other drawing's, so such ties always go up and left.
inline constexpr double kTextTieBreak = 1.0 / 256.0;

// Makes `brush` the context's source. False (nothing set) when the brush cannot be made, as a
// glow over an empty ellipse.
bool setCairoSource(cairo_t* cr, const Brush& brush);

// Records a failure if the context is in error, and if so replaces it by a fresh one.
void settleCairoStatus(CairoCanvasState& state, bool& failure);

// Keeps the canvas's current path out of the way of a self-contained drawing call (a rectangle,
// a line, a text) and puts it back afterwards, so such calls may come between building a path
// and filling it.
class CairoPathKeeper {
public:
    explicit CairoPathKeeper(cairo_t* context);
    ~CairoPathKeeper();
    CairoPathKeeper(const CairoPathKeeper&) = delete;
    CairoPathKeeper& operator=(const CairoPathKeeper&) = delete;

private:
    cairo_t* cr;
    cairo_path_t* saved = nullptr;
};

} // namespace vantor::platform
