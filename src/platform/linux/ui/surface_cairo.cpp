// Surface: a cairo image surface in CAIRO_FORMAT_ARGB32, which is exactly the pixel layout the
// contract promises (premultiplied 32-bit words, native byte order, top row first).
#include "platform/canvas.h"

#include <cairo.h>
#include <cstddef>

namespace vantor::platform {

namespace {

cairo_surface_t* imageOf(void* handle) {
    return static_cast<cairo_surface_t*>(handle);
}

} // namespace

bool Surface::create(int width, int height) {
    release();
    if (width <= 0 || height <= 0) {
        return false;
    }
    // cairo documents new image surfaces as zero-filled, i.e. transparent black.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image); // harmless on cairo's static error surface
        return false;
    }
    handle = image;
    surfaceWidth = width;
    surfaceHeight = height;
    return true;
}

void Surface::release() {
    if (handle != nullptr) {
        cairo_surface_destroy(imageOf(handle));
    }
    handle = nullptr;
    surfaceWidth = 0;
    surfaceHeight = 0;
}

int Surface::stride() const {
    return handle != nullptr ? cairo_image_surface_get_stride(imageOf(handle)) : 0;
}

const uint32_t* Surface::pixels() const {
    if (handle == nullptr) {
        return nullptr;
    }
    cairo_surface_flush(imageOf(handle));
    // ARGB32 rows are 4-byte aligned, so the bytes may be read as words.
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(imageOf(handle)));
}

Argb Surface::pixel(int x, int y) const {
    if (handle == nullptr || x < 0 || y < 0 || x >= surfaceWidth || y >= surfaceHeight) {
        return 0;
    }
    cairo_surface_flush(imageOf(handle));
    const unsigned char* row =
        cairo_image_surface_get_data(imageOf(handle)) + static_cast<ptrdiff_t>(y) * stride();
    return reinterpret_cast<const uint32_t*>(row)[x];
}

void Surface::copyFrom(const Surface& source) {
    if (handle == nullptr || source.handle == nullptr || source.handle == handle ||
        source.surfaceWidth != surfaceWidth || source.surfaceHeight != surfaceHeight) {
        return;
    }
    // OPERATOR_SOURCE replaces instead of blending; pixman turns a same-format copy into a blit.
    cairo_t* cr = cairo_create(imageOf(handle));
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, imageOf(source.handle), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

void Surface::copyAreaFrom(const Surface& source, const PixelRect& area) {
    if (handle == nullptr || source.handle == nullptr || source.handle == handle ||
        source.surfaceWidth != surfaceWidth || source.surfaceHeight != surfaceHeight ||
        area.w <= 0 || area.h <= 0) {
        return;
    }
    cairo_t* cr = cairo_create(imageOf(handle));
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, imageOf(source.handle), 0, 0);
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_fill(cr);
    cairo_destroy(cr);
}

void Surface::clear() {
    if (handle == nullptr) {
        return;
    }
    cairo_t* cr = cairo_create(imageOf(handle));
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
}

bool Surface::writePng(const char* path) const {
    if (handle == nullptr || path == nullptr || path[0] == '\0') {
        return false;
    }
    return cairo_surface_write_to_png(imageOf(handle), path) == CAIRO_STATUS_SUCCESS;
}

} // namespace vantor::platform
