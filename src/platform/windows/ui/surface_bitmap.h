#pragma once
// A GDI+ bitmap over a Surface's own pixels, for as long as one drawing call or canvas needs it.
// The pixels are 32-bit premultiplied ARGB words in native order, top row first, which is
// PixelFormat32bppPARGB with a positive stride: GDI+ reads and writes them in place, nothing is
// copied.

#include "platform/canvas.h"
#include "platform/windows/ui/gdiplus_api.h"

namespace vantor::platform::windows {

class SurfaceBitmap {
public:
    // Empty (bitmap() null) for an empty surface or when GDI+ refuses.
    explicit SurfaceBitmap(const Surface& surface);
    ~SurfaceBitmap();
    SurfaceBitmap(const SurfaceBitmap&) = delete;
    SurfaceBitmap& operator=(const SurfaceBitmap&) = delete;

    Gdiplus::GpBitmap* bitmap() const { return wrapped; }

private:
    Gdiplus::GpBitmap* wrapped = nullptr;
};

} // namespace vantor::platform::windows
