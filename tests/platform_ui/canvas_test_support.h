#pragma once
// Pixel reading for drawing tests: channels of premultiplied words, the box and weight of the
// ink on a surface.

#include "platform/canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vantor::platform {

inline int alphaOf(Argb p) {
    return static_cast<int>(p >> 24);
}
inline int redOf(Argb p) {
    return static_cast<int>((p >> 16) & 0xFF);
}
inline int greenOf(Argb p) {
    return static_cast<int>((p >> 8) & 0xFF);
}
inline int blueOf(Argb p) {
    return static_cast<int>(p & 0xFF);
}

// Every channel within `tolerance` of the expected premultiplied word.
inline bool nearColour(Argb actual, Argb expected, int tolerance) {
    return std::abs(alphaOf(actual) - alphaOf(expected)) <= tolerance &&
           std::abs(redOf(actual) - redOf(expected)) <= tolerance &&
           std::abs(greenOf(actual) - greenOf(expected)) <= tolerance &&
           std::abs(blueOf(actual) - blueOf(expected)) <= tolerance;
}

struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // inclusive pixel bounds
    long weight = 0;                                            // sum of alpha

    bool any() const { return right >= 0; }
    float centreX() const { return (left + right + 1) * 0.5f; }
    float centreY() const { return (top + bottom + 1) * 0.5f; }
};

// The ink of the pixels in [x0, x1) x [y0, y1) whose alpha exceeds `threshold`.
inline Ink inkIn(const Surface& surface, int x0, int y0, int x1, int y1, int threshold = 40) {
    Ink ink;
    for (int y = std::max(0, y0); y < std::min(y1, surface.height()); ++y) {
        for (int x = std::max(0, x0); x < std::min(x1, surface.width()); ++x) {
            const int alpha = alphaOf(surface.pixel(x, y));
            ink.weight += alpha;
            if (alpha > threshold) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

inline Ink inkOf(const Surface& surface, int threshold = 40) {
    return inkIn(surface, 0, 0, surface.width(), surface.height(), threshold);
}

// Fills pixels x to x + w - 1 and y to y + h - 1 whole. Pixel centres lie on whole coordinates,
// so the rectangle that covers those pixels exactly starts half a unit before them.
inline void fillWholePixels(Canvas& canvas, int x, int y, int w, int h, Argb colour) {
    canvas.fillRect(static_cast<float>(x) - 0.5f, static_cast<float>(y) - 0.5f,
                    static_cast<float>(w), static_cast<float>(h), Brush::solid(colour));
}

// A surface and the text cache a canvas needs, as the editor holds them.
struct DrawingTarget {
    Surface surface;
    TextCache text;

    DrawingTarget(int width, int height) { surface.create(width, height); }
};

// Whether the drawing system under the canvas anti-aliases edges at all. GDI+ under Wine draws
// every edge aliased, an edge through a pixel centre taking the pixel whole or not at all, so
// the checks of partial coverage have nothing to measure there.
inline bool drawsAntiAliased() {
    static const bool antiAliased = [] {
        DrawingTarget probe(4, 4);
        Canvas canvas(probe.surface, probe.text);
        canvas.fillRect(1, 0, 2, 4, Brush::solid(0xFFFFFFFF)); // its left edge halves pixel 1
        const int alpha = alphaOf(probe.surface.pixel(1, 1));
        return alpha > 0 && alpha < 0xFF;
    }();
    return antiAliased;
}

} // namespace vantor::platform
