#pragma once
// Anti-aliased vector drawing and text into an off-screen pixel surface: the one drawing
// vocabulary the editor speaks. Linux puts cairo and pango behind it; another platform's 2-D
// library can stand behind the same calls.
//
// Conventions: coordinates are floats in drawing units, mapped to pixels by setScale(); colours
// are 32-bit ARGB with alpha in the top byte (not premultiplied); angles are degrees, 0 along +x,
// growing clockwise on screen because y points down. A failed call leaves the rest of the frame
// to be drawn; only the last failure is remembered (failed()).
//
// Pixel centres lie on whole device coordinates unless a canvas asks otherwise (PixelCentres):
// pixel (i, j) covers [i - 0.5, i + 0.5] x [j - 0.5, j + 0.5], so a line one pixel wide on a
// whole coordinate fills one row or column of pixels, while the edge of a fill on a whole
// coordinate half-covers the pixels it runs through. Clips and images keep to whole pixels: a
// pixel is inside a clip or under an image when its centre lies in the rectangle, left and top
// edges included.
//
// UI thread only. Nothing here is safe on the audio thread.

#include <cstdint>
#include <string_view>

namespace vantor::platform {

using Argb = uint32_t;

struct PointF {
    float x = 0.0f;
    float y = 0.0f;
};

// A rectangle of whole device pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect& other) const = default;
};

// The part of `r` inside a width x height surface; empty (all zero) when none is.
constexpr PixelRect cutToSize(const PixelRect& r, int width, int height) {
    const int left = r.x > 0 ? r.x : 0;
    const int top = r.y > 0 ? r.y : 0;
    const int right = r.x + r.w < width ? r.x + r.w : width;
    const int bottom = r.y + r.h < height ? r.y + r.h : height;
    return right > left && bottom > top ? PixelRect{left, top, right - left, bottom - top}
                                        : PixelRect{};
}

// A pixel surface of 32-bit premultiplied ARGB words in native byte order, top row first.
// Empty until created; owns its pixels.
class Surface {
public:
    Surface() = default;
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;

    // A new surface cleared to transparent black; false (and empty) when it cannot be made or a
    // side is not positive.
    bool create(int width, int height);
    // Releasing an empty surface does nothing.
    void release();

    bool empty() const { return handle == nullptr; }
    int width() const { return surfaceWidth; }
    int height() const { return surfaceHeight; }
    int stride() const; // bytes per row

    // Pixels after all drawing so far has landed; null while empty.
    const uint32_t* pixels() const;
    // One pixel, premultiplied; 0 outside the surface.
    Argb pixel(int x, int y) const;

    // Copies the whole of `source` (same size) over this surface.
    void copyFrom(const Surface& source);
    // The same for one rectangle of pixels (cut to the surface), the rest left as it is.
    void copyAreaFrom(const Surface& source, const PixelRect& area);
    // Back to transparent black, keeping the size.
    void clear();
    bool writePng(const char* path) const;

    void* native() const { return handle; } // the platform's surface object

private:
    void* handle = nullptr;
    int surfaceWidth = 0;
    int surfaceHeight = 0;
};

// Solid colour, linear gradient between two points, or a radial glow filling an ellipse: `from`
// at the centre, fading to `to` at the ellipse's edge.
struct Brush {
    enum class Kind : uint8_t { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Argb from = 0;
    Argb to = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // linear: the two points; radial: ellipse x, y, w, h

    static constexpr Brush solid(Argb colour) { return {Kind::Solid, colour, colour, 0, 0, 0, 0}; }
    static constexpr Brush linear(float xa, float ya, Argb a, float xb, float yb, Argb b) {
        return {Kind::Linear, a, b, xa, ya, xb, yb};
    }
    static constexpr Brush radialEllipse(float x, float y, float w, float h, Argb centre,
                                         Argb edge) {
        return {Kind::Radial, centre, edge, x, y, w, h};
    }
};

struct Pen {
    Brush brush;
    float width = 1.0f;
    bool roundCaps = false; // flat caps otherwise
    bool dashed = false;    // the plain dash pattern: dashes and gaps of three and one pen widths

    static constexpr Pen solid(Argb colour, float width, bool roundCaps = false) {
        return {Brush::solid(colour), width, roundCaps, false};
    }
};

// Where pixel centres lie in device coordinates: on whole numbers (the editor's drawing model) or
// half-way between them (the model of supersampled renders that are reduced afterwards).
enum class PixelCentres : uint8_t { OnWholeNumbers, OnHalves };

enum class TextAlign : uint8_t { Near, Centre, Far };
enum class TextTrim : uint8_t {
    Character,         // cut at a character, no ellipsis
    EllipsisCharacter, // cut at a character, ellipsis at the end
    EllipsisWord,      // cut at a word, ellipsis at the end
};

struct TextFormat {
    TextAlign horizontal = TextAlign::Near;
    TextAlign vertical = TextAlign::Near;
    TextTrim trim = TextTrim::Character;
    bool noWrap = false;
};

struct FontSpec {
    const char* family = nullptr; // none or a missing one: the generic sans-serif (or monospace)
    float size = 10.0f;           // pixel height in drawing units
    bool bold = false;
    bool monospace = false; // generic fallback is monospace instead of sans-serif
};

// Text layouts and fonts kept between frames (they are costly to build). The owner keeps it as
// long as it draws; it must outlive every canvas that uses it.
class TextCache {
public:
    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    void clear();
    void* native() const { return impl; }
    void setNative(void* state) { impl = state; }

private:
    void* impl = nullptr;
};

class Canvas {
public:
    // Draws into `target` (which must stay alive and keep its size while the canvas exists).
    Canvas(Surface& target, TextCache& text);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Drawing units to pixels. Replaces the current transform.
    void setScale(float sx, float sy);
    // Drawing units to pixels with an offset in pixels: pixel = unit * scale + offset. Replaces the
    // current transform.
    void setTransform(float sx, float sy, float offsetX, float offsetY);
    // Applies to everything drawn from now on; OnWholeNumbers until changed.
    void setPixelCentres(PixelCentres centres);

    // Paths: one current path of figures. Arcs are given by the bounding box of their ellipse,
    // a start angle and a sweep, and join the figure with a straight line.
    void beginPath();
    void moveTo(float x, float y);
    void lineTo(float x, float y);
    void arc(float x, float y, float w, float h, float startDeg, float sweepDeg);
    void closeFigure();
    // The path stays after filling, so it can be stroked as well.
    void fillPath(const Brush& brush, bool evenOdd = false);
    void strokePath(const Pen& pen);

    void fillRect(float x, float y, float w, float h, const Brush& brush);
    void strokeRect(float x, float y, float w, float h, const Pen& pen);
    void fillEllipse(float x, float y, float w, float h, const Brush& brush);
    void strokeEllipse(float x, float y, float w, float h, const Pen& pen);
    void drawLine(float x0, float y0, float x1, float y1, const Pen& pen);
    void drawArc(float x, float y, float w, float h, float startDeg, float sweepDeg,
                 const Pen& pen);
    void drawLines(const PointF* points, int count, const Pen& pen);                     // open
    void fillPolygon(const PointF* points, int count, const Brush& brush, bool evenOdd); // closed

    // UTF-8 text in the rectangle (x, y, w, h) laid out by `format`. A side of zero or less means
    // no limit on that axis: the text is then aligned on the point (near: starts there, centre:
    // centred on it, far: ends there) and does not wrap.
    void drawText(std::string_view text, const FontSpec& font, float x, float y, float w, float h,
                  const TextFormat& format, const Brush& brush);
    // Width of a one-line text in drawing units.
    float measureText(std::string_view text, const FontSpec& font);

    // Draws a surface into the rectangle, its pixel centres spread over it as the device's are:
    // unscaled and at a whole pixel position it lands pixel for pixel, otherwise it is filtered
    // (with high quality when it is scaled).
    void drawSurface(const Surface& source, float x, float y, float w, float h);
    // Blends a surface over the target pixel for pixel, its top-left at the target pixel (x, y),
    // whatever the transform; the clip still applies.
    void drawSurfaceAtPixel(const Surface& source, int x, int y);

    void clipRect(float x, float y, float w, float h);
    void resetClip();
    // Keeps every later drawing of this canvas inside `area`, in target pixels, for the life of
    // the canvas: clipRect then clips within it and resetClip goes back to it. A frame that is
    // redrawn only where it changed draws its elements through such a canvas.
    void confineTo(const PixelRect& area);

    bool failed() const { return lastFailure; }

private:
    void* context = nullptr; // the platform's drawing context
    TextCache& textCache;
    bool lastFailure = false;
};

// `font`, made smaller where needed so that `text` fits `width` on one line. Texts are sized for
// the design's face; a wider stand-in face would otherwise run past the boxes drawn for them.
inline FontSpec fontFittingWidth(Canvas& canvas, std::string_view text, FontSpec font,
                                 float width) {
    const float natural = canvas.measureText(text, font);
    if (width > 0 && natural > width) {
        font.size *= width / natural;
    }
    return font;
}

} // namespace vantor::platform
