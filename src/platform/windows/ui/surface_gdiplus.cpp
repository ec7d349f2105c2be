// Surface on Windows: a block of premultiplied 32-bit ARGB words of its own, top row first, rows
// packed (the stride is the width times four). GDI+ draws into it in place (SurfaceBitmap);
// copying, clearing and reading pixels are plain memory work. PNG files come from GDI+'s encoder.
#include "platform/canvas.h"
#include "platform/windows/ui/surface_bitmap.h"
#include "platform/windows/wide_text.h"

#include <climits>
#include <cstring>
#include <new>
#include <vector>

namespace vantor::platform {

namespace {

uint32_t* wordsOf(void* handle) {
    return static_cast<uint32_t*>(handle);
}

// The encoder GDI+ offers for a MIME type; false when it has none.
bool encoderFor(const wchar_t* mimeType, CLSID& clsid) {
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::DllExports::GdipGetImageEncodersSize(&count, &bytes) != Gdiplus::Ok ||
        count == 0 || bytes == 0) {
        return false;
    }
    // The table is followed by the strings it points to, all in the one block.
    std::vector<unsigned char> block(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.data());
    if (Gdiplus::DllExports::GdipGetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) {
        return false;
    }
    for (UINT i = 0; i < count; ++i) {
        if (codecs[i].MimeType != nullptr && std::wcscmp(codecs[i].MimeType, mimeType) == 0) {
            clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

} // namespace

bool Surface::create(int width, int height) {
    release();
    // Rows are addressed with an int stride, as GDI+ takes it.
    if (width <= 0 || height <= 0 || width > INT_MAX / 4 / height) {
        return false;
    }
    auto* words = new (std::nothrow) uint32_t[static_cast<size_t>(width) * height]();
    if (words == nullptr) {
        return false;
    }
    handle = words;
    surfaceWidth = width;
    surfaceHeight = height;
    return true;
}

void Surface::release() {
    delete[] wordsOf(handle);
    handle = nullptr;
    surfaceWidth = 0;
    surfaceHeight = 0;
}

int Surface::stride() const {
    return handle != nullptr ? surfaceWidth * 4 : 0;
}

const uint32_t* Surface::pixels() const {
    return wordsOf(handle);
}

Argb Surface::pixel(int x, int y) const {
    if (handle == nullptr || x < 0 || y < 0 || x >= surfaceWidth || y >= surfaceHeight) {
        return 0;
    }
    return wordsOf(handle)[static_cast<size_t>(y) * surfaceWidth + x];
}

void Surface::copyFrom(const Surface& source) {
    if (handle == nullptr || source.handle == nullptr || source.handle == handle ||
        source.surfaceWidth != surfaceWidth || source.surfaceHeight != surfaceHeight) {
        return;
    }
    std::memcpy(handle, source.handle, static_cast<size_t>(surfaceWidth) * surfaceHeight * 4);
}

void Surface::copyAreaFrom(const Surface& source, const PixelRect& area) {
    if (handle == nullptr || source.handle == nullptr || source.handle == handle ||
        source.surfaceWidth != surfaceWidth || source.surfaceHeight != surfaceHeight) {
        return;
    }
    const PixelRect cut = cutToSize(area, surfaceWidth, surfaceHeight);
    for (int y = cut.y; y < cut.y + cut.h; ++y) {
        const size_t first = static_cast<size_t>(y) * surfaceWidth + cut.x;
        std::memcpy(wordsOf(handle) + first, wordsOf(source.handle) + first,
                    static_cast<size_t>(cut.w) * 4);
    }
}

void Surface::clear() {
    if (handle != nullptr) {
        std::memset(handle, 0, static_cast<size_t>(surfaceWidth) * surfaceHeight * 4);
    }
}

bool Surface::writePng(const char* path) const {
    if (handle == nullptr || path == nullptr || path[0] == '\0') {
        return false;
    }
    const std::wstring widePath = windows::widen(path);
    const windows::SurfaceBitmap image(*this);
    CLSID png;
    if (widePath.empty() || image.bitmap() == nullptr || !encoderFor(L"image/png", png)) {
        return false;
    }
    // The encoder takes the premultiplied pixels back to straight alpha, as PNG stores them.
    return Gdiplus::DllExports::GdipSaveImageToFile(image.bitmap(), widePath.c_str(), &png,
                                                    nullptr) == Gdiplus::Ok;
}

} // namespace vantor::platform
