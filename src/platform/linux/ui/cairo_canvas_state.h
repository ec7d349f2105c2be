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
    bool confined = false; // drawing stays inside `confinement`, in target pixels
    PixelRect confinement;
};

// The matrix cairo draws shapes, clips and images with: the canvas's transform, then the step
// from the canvas's pixel model to cairo's, whose pixel (i, j) covers [i, i + 1] x [j, j + 1].
// Text takes no such step: its glyphs are hinted for whole pixels, and half a pixel away from them
// small capitals lose their top row. Grid-fitted text lands on whole pixels in the editor's model
// too, so a text keeps the pixels it had.
cairo_matrix_t cairoMatrixOf(const CairoCanvasState& state);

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
