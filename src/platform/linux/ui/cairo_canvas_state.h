#pragma once
// What a Canvas keeps behind its opaque context pointer, shared by the shape and the text files.
// cairo puts a context into a permanent error state after a failed call; the canvas then builds
// a fresh context on the same target and restores the transform and clip, so one failed call
// never costs the rest of the frame.

#include "platform/canvas.h"

#include <cairo.h>

namespace vantor::platform {

struct CairoCanvasState {
    cairo_surface_t* target = nullptr;
    cairo_t* cr = nullptr;
    cairo_matrix_t transform{1, 0, 0, 1, 0, 0}; // drawing units -> pixels
    bool clipped = false;
    cairo_matrix_t clipTransform{1, 0, 0, 1, 0, 0}; // the transform the clip was given under
    double clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    bool confined = false; // drawing stays inside `confinement`, in target pixels
    PixelRect confinement;
};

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
