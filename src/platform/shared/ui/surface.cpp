// Surface's ownership of its pixels, the same on every system; making, drawing into and
// releasing the pixels are the system's (the drawing backend's surface file).
#include "platform/canvas.h"

namespace vantor::platform {

Surface::~Surface() {
    release();
}

Surface::Surface(Surface&& other) noexcept
    : handle(other.handle), surfaceWidth(other.surfaceWidth), surfaceHeight(other.surfaceHeight) {
    other.handle = nullptr;
    other.surfaceWidth = 0;
    other.surfaceHeight = 0;
}

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this != &other) {
        release();
        handle = other.handle;
        surfaceWidth = other.surfaceWidth;
        surfaceHeight = other.surfaceHeight;
        other.handle = nullptr;
        other.surfaceWidth = 0;
        other.surfaceHeight = 0;
    }
    return *this;
}

} // namespace vantor::platform
