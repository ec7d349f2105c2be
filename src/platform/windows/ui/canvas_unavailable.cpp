// The Windows build has no drawing backend yet (the editor's GDI+ form is still to come): no
// surface can be made, and every drawing call is a failed call (Canvas::failed()). Nothing
// here touches the system; the editor never opens (child_window_unavailable.cpp), so nothing
// draws in practice.

#include "platform/canvas.h"

namespace vantor::platform {

bool Surface::create(int, int) {
    release();
    return false;
}

void Surface::release() {
    handle = nullptr;
    surfaceWidth = 0;
    surfaceHeight = 0;
}

int Surface::stride() const {
    return 0;
}

const uint32_t* Surface::pixels() const {
    return nullptr;
}

Argb Surface::pixel(int, int) const {
    return 0;
}

void Surface::copyFrom(const Surface&) {}

void Surface::copyAreaFrom(const Surface&, const PixelRect&) {}

void Surface::clear() {}

bool Surface::writePng(const char*) const {
    return false;
}

TextCache::~TextCache() {
    clear();
}

void TextCache::clear() {
    impl = nullptr;
}

Canvas::Canvas(Surface&, TextCache& text) : textCache(text), lastFailure(true) {}

Canvas::~Canvas() = default;

void Canvas::setScale(float, float) {}
void Canvas::setTransform(float, float, float, float) {}
void Canvas::setPixelCentres(PixelCentres) {}
void Canvas::beginPath() {}
void Canvas::moveTo(float, float) {}
void Canvas::lineTo(float, float) {}
void Canvas::arc(float, float, float, float, float, float) {}
void Canvas::closeFigure() {}
void Canvas::fillPath(const Brush&, bool) {}
void Canvas::strokePath(const Pen&) {}
void Canvas::fillRect(float, float, float, float, const Brush&) {}
void Canvas::strokeRect(float, float, float, float, const Pen&) {}
void Canvas::fillEllipse(float, float, float, float, const Brush&) {}
void Canvas::strokeEllipse(float, float, float, float, const Pen&) {}
void Canvas::drawLine(float, float, float, float, const Pen&) {}
void Canvas::drawArc(float, float, float, float, float, float, const Pen&) {}
void Canvas::drawLines(const PointF*, int, const Pen&) {}
void Canvas::fillPolygon(const PointF*, int, const Brush&, bool) {}
void Canvas::drawText(std::string_view, const FontSpec&, float, float, float, float,
                      const TextFormat&, const Brush&) {}

float Canvas::measureText(std::string_view, const FontSpec&) {
    return 0.0f;
}

void Canvas::drawSurface(const Surface&, float, float, float, float) {}
void Canvas::drawSurfaceAtPixel(const Surface&, int, int) {}
void Canvas::clipRect(float, float, float, float) {}
void Canvas::resetClip() {}
void Canvas::confineTo(const PixelRect&) {}

} // namespace vantor::platform
