/*
 * Encodes a premultiplied 32-bit frame as a BMP in memory, then hands the finished bytes to the
 * file writer in one piece. The geometry check comes first and the rest relies on it: sizes fit
 * the header fields and no pixel is read beyond its row's stride. An empty string is the failure
 * signal, which captureFrameBmp() turns into false before any file is touched.
 */
#include "diagnostics/frame_bmp.h"

#include "platform/file_io.h"

#include <cstring>

namespace vantor::diagnostics {

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint16_t kBitsPerPixel = 24;
// Keeps the image size within the 32-bit fields of the headers.
constexpr int kLargestSide = 16384;

// Taking bytes by value, low one first, gives the little-endian order BMP needs whatever the
// machine's own order.
void putU16(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void putU32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// The side limits are tested before the stride, so width * 4 cannot overflow; a negative stride
// fails as well.
bool usable(const FramePixels& frame) {
    return frame.pixels != nullptr && frame.width > 0 && frame.height > 0 &&
           frame.width <= kLargestSide && frame.height <= kLargestSide &&
           frame.strideBytes >= frame.width * 4;
}

// A premultiplied channel back to its straight value, rounded; fully transparent pixels stay
// black.
uint8_t straight(uint32_t channel, uint32_t alpha) {
    if (alpha == 255) {
        return static_cast<uint8_t>(channel);
    }
    if (alpha == 0) {
        return 0;
    }
    // Adding half of alpha rounds to nearest: channel 50 at alpha 100 gives (12750 + 50) / 100 =
    // 128.
    const uint32_t value = (channel * 255 + alpha / 2) / alpha;
    // A channel above its alpha is not valid premultiplied data; 200 at alpha 100 gives 510, which
    // is clamped instead of wrapping.
    return static_cast<uint8_t>(value > 255 ? 255 : value);
}

} // namespace

std::string encodeFrameBmp(const FramePixels& frame) {
    if (!usable(frame)) {
        return {};
    }
    const uint32_t stride = bmpRowStride(frame.width);
    // At the largest side this is 49152 * 16384 = 805306368, so it still fits 32 bits with the
    // headers added.
    const uint32_t imageBytes = stride * static_cast<uint32_t>(frame.height);
    std::string file;
    file.reserve(kBmpHeadersBytes + imageBytes);

    file += "BM";
    putU32(file, kBmpHeadersBytes + imageBytes);
    putU16(file, 0);
    putU16(file, 0);
    putU32(file, kFileHeaderBytes + kInfoHeaderBytes);

    putU32(file, kInfoHeaderBytes);
    putU32(file, static_cast<uint32_t>(frame.width));
    putU32(file, static_cast<uint32_t>(frame.height)); // positive: bottom row first
    putU16(file, 1);                                   // planes
    putU16(file, kBitsPerPixel);
    putU32(file, 0); // no compression
    putU32(file, imageBytes);
    putU32(file, 0); // horizontal resolution
    putU32(file, 0); // vertical resolution
    putU32(file, 0); // colours used
    putU32(file, 0); // important colours

    // A width of 3 has 9 pixel bytes in a 12-byte row, which leaves 3 bytes of padding.
    const uint32_t padding = stride - static_cast<uint32_t>(frame.width) * 3;
    for (int y = frame.height - 1; y >= 0; --y) {
        const uint8_t* row = frame.pixels + static_cast<std::size_t>(y) * frame.strideBytes;
        for (int x = 0; x < frame.width; ++x) {
            uint32_t word;
            // Copying the word avoids any demand on the alignment of the frame buffer.
            std::memcpy(&word, row + static_cast<std::size_t>(x) * 4, sizeof word);
            const uint32_t alpha = word >> 24;
            file += static_cast<char>(straight(word & 0xFF, alpha));
            file += static_cast<char>(straight((word >> 8) & 0xFF, alpha));
            file += static_cast<char>(straight((word >> 16) & 0xFF, alpha));
        }
        file.append(padding, '\0');
    }
    return file;
}

bool captureFrameBmp(const FramePixels& frame, const std::string& path) {
    const std::string file = encodeFrameBmp(frame);
    return !file.empty() && platform::replaceFile(path, file);
}

} // namespace vantor::diagnostics
