// Surface pixels seen by GDI+.
#include "platform/windows/ui/surface_bitmap.h"

#include "platform/windows/ui/gdiplus_session.h"

namespace vantor::platform::windows {

SurfaceBitmap::SurfaceBitmap(const Surface& surface) {
    if (surface.empty() || !gdiplusReady()) {
        return;
    }
    // GDI+ takes the memory as writable even where it only reads it (an image source); the
    // canvas never draws into a source.
    auto* scan0 = reinterpret_cast<BYTE*>(const_cast<uint32_t*>(surface.pixels()));
    if (Gdiplus::DllExports::GdipCreateBitmapFromScan0(surface.width(), surface.height(),
                                                       surface.stride(), PixelFormat32bppPARGB,
                                                       scan0, &wrapped) != Gdiplus::Ok) {
        wrapped = nullptr;
    }
}

SurfaceBitmap::~SurfaceBitmap() {
    if (wrapped != nullptr) {
        Gdiplus::DllExports::GdipDisposeImage(wrapped);
    }
}

} // namespace vantor::platform::windows
