// Frames onto device contexts.
#include "platform/windows/ui/frame_paint.h"

namespace vantor::platform::windows {

bool copyFrameTo(HDC dc, const Surface& frame) {
    if (frame.empty() || frame.pixels() == nullptr) {
        return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = frame.width();
    info.bmiHeader.biHeight = -frame.height(); // top row first, as the surface keeps them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The frame is opaque, so its premultiplied words are plain BGRX pixels to GDI.
    ::SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(frame.width()),
                        static_cast<DWORD>(frame.height()), 0, 0, 0,
                        static_cast<UINT>(frame.height()), frame.pixels(), &info, DIB_RGB_COLORS);
    return true;
}

} // namespace vantor::platform::windows
