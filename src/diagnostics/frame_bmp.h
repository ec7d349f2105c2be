#pragma once
// The report's screenshot: the editor's current frame as a 24-bit, bottom-up, uncompressed BMP
// (14-byte file header, 40-byte information header, rows padded to four bytes, blue-green-red).
// UI thread; the frame must not change while it is read.

#include <cstdint>
#include <string>

namespace vantor::diagnostics {

// The editor's frame buffer as it lies in memory: 32-bit words in native byte order holding
// premultiplied ARGB (alpha in the top byte), top row first, rows `strideBytes` apart.
struct FramePixels {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int strideBytes = 0;
};

inline constexpr uint32_t kBmpHeadersBytes = 54;

// Bytes per BMP row: 24 bits a pixel, padded to whole 32-bit words.
constexpr uint32_t bmpRowStride(int width) {
    return (static_cast<uint32_t>(width) * 24u + 31u) / 32u * 4u;
}

// The whole file's bytes; empty when the frame is missing or its geometry is impossible.
std::string encodeFrameBmp(const FramePixels& frame);

// Writes the BMP to `path`, replacing any file there. False when the frame is unusable or the
// file could not be written.
bool captureFrameBmp(const FramePixels& frame, const std::string& path);

} // namespace vantor::diagnostics
