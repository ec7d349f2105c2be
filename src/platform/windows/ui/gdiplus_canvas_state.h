#pragma once
// What a Canvas keeps behind its opaque context pointer on GDI+, shared by the shape and the text
// files, and the brush and pen holders both use. GDI+ reports every failure as a status code and
// keeps no error state, so a failed call is only remembered (Canvas::failed()) and the next one
// draws as usual.

#include "platform/canvas.h"
#include "platform/windows/ui/surface_bitmap.h"

#include <vector>

namespace vantor::platform::windows {

struct GdiplusCanvasState {
    explicit GdiplusCanvasState(const Surface& surface)
        : target(surface), targetPixels(surface.native()) {}

    SurfaceBitmap target;
    const void* targetPixels; // to refuse drawing a surface into itself
    Gdiplus::GpGraphics* graphics = nullptr;
    Gdiplus::GpPath* path = nullptr; // the current path of figures
    // GDI+ paths have no "move to": the open figure's line points wait here, starting at the pen
    // position, and go into the path as one polyline when something else comes (an arc, a close,
    // a fill or a stroke). Empty: no pen position.
    std::vector<Gdiplus::GpPointF> pending;
    bool pendingOnPath = false; // the first pending point already ends the path (after an arc)
    PointF figureStart;

    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0; // drawing units -> device pixels
    PixelCentres centres = PixelCentres::OnWholeNumbers;
    bool clipped = false;
    PixelRect clip; // device pixels
    bool confined = false;
    PixelRect confinement;
};

// Records a failure unless `status` is Ok; true when it is.
inline bool succeeded(Gdiplus::GpStatus status, bool& failure) {
    if (status != Gdiplus::Ok) {
        failure = true;
        return false;
    }
    return true;
}

// Sets the graphics' clip to the canvas's: its confinement, then its own clip inside it.
Gdiplus::GpStatus applyClip(const GdiplusCanvasState& state);

// A GDI+ brush made from a Brush, deleted with the holder. Empty (get() null) when the brush
// cannot be made, as a glow over an empty ellipse.
class GdiplusBrush {
public:
    explicit GdiplusBrush(const Brush& brush);
    ~GdiplusBrush();
    GdiplusBrush(const GdiplusBrush&) = delete;
    GdiplusBrush& operator=(const GdiplusBrush&) = delete;

    Gdiplus::GpBrush* get() const { return made; }

private:
    Gdiplus::GpBrush* made = nullptr;
};

// A GDI+ pen of a Pen: its brush, width, caps and dash pattern.
class GdiplusPen {
public:
    explicit GdiplusPen(const Pen& pen);
    ~GdiplusPen();
    GdiplusPen(const GdiplusPen&) = delete;
    GdiplusPen& operator=(const GdiplusPen&) = delete;

    Gdiplus::GpPen* get() const { return made; }

private:
    Gdiplus::GpPen* made = nullptr;
};

} // namespace vantor::platform::windows
