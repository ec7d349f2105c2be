// Canvas shapes, brushes, pens, clipping, transforms and images on GDI+ (the flat API).
//
// The pixel model is GDI+'s own: with its default pixel offset (PixelOffsetModeNone) pixel centres
// lie on whole device coordinates, so the world transform is the canvas's transform as it is, and
// PixelCentres::OnHalves is PixelOffsetModeHalf. Clips and images keep to whole pixels: they are
// set up in device pixels (the world transform reset for the call), taking the pixels whose
// centres lie in their rectangle.
#include "platform/shared/ui/canvas_limits.h"
#include "platform/windows/ui/gdiplus_canvas_state.h"
#include "platform/windows/ui/gdiplus_session.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace vantor::platform {

namespace {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;
using windows::applyClip;
using windows::GdiplusBrush;
using windows::GdiplusCanvasState;
using windows::GdiplusPen;
using windows::succeeded;

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

using namespace canvas_limits;

GdiplusCanvasState* stateOf(void* context) {
    return static_cast<GdiplusCanvasState*>(context);
}

// Draws with a brush or a pen made for the call: one that cannot be made draws nothing and counts
// as a failure, as does a drawing call that does not succeed.
template <typename Draw> void fillWith(const Brush& brush, bool& failure, Draw&& draw) {
    const GdiplusBrush fill(brush);
    if (fill.get() == nullptr) {
        failure = true;
        return;
    }
    succeeded(draw(fill.get()), failure);
}

template <typename Draw> void strokeWith(const Pen& pen, bool& failure, Draw&& draw) {
    const GdiplusPen stroke(pen);
    if (stroke.get() == nullptr) {
        failure = true;
        return;
    }
    succeeded(draw(stroke.get()), failure);
}

// Where pixel 0's centre lies in device coordinates of the canvas's model.
double firstCentre(PixelCentres centres) {
    return centres == PixelCentres::OnHalves ? 0.5 : 0.0;
}

// The first pixel whose centre lies at or after the device coordinate `edge`.
int firstPixelFrom(double edge, PixelCentres centres) {
    const double pixel = std::ceil(edge - firstCentre(centres) - kEdgeSlack);
    return static_cast<int>(std::clamp(pixel, -kFarthestPixel, kFarthestPixel));
}

struct DeviceRect {
    double left, top, right, bottom;
};

DeviceRect toDevice(const GdiplusCanvasState& state, float x, float y, float w, float h) {
    const double x0 = x * static_cast<double>(state.scaleX) + state.offsetX;
    const double y0 = y * static_cast<double>(state.scaleY) + state.offsetY;
    const double x1 = (x + static_cast<double>(w)) * state.scaleX + state.offsetX;
    const double y1 = (y + static_cast<double>(h)) * state.scaleY + state.offsetY;
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// The device pixels whose centres lie in the rectangle (left and top edges included).
PixelRect pixelsCentredIn(const GdiplusCanvasState& state, const DeviceRect& r) {
    const int left = firstPixelFrom(r.left, state.centres);
    const int top = firstPixelFrom(r.top, state.centres);
    const int right = firstPixelFrom(r.right, state.centres);
    const int bottom = firstPixelFrom(r.bottom, state.centres);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    return right > left && bottom > top ? PixelRect{left, top, right - left, bottom - top}
                                        : PixelRect{};
}

GpStatus applyTransform(const GdiplusCanvasState& state) {
    GpStatus status = GdipResetWorldTransform(state.graphics);
    if (status == Ok) {
        status =
            GdipScaleWorldTransform(state.graphics, state.scaleX, state.scaleY, MatrixOrderPrepend);
    }
    if (status == Ok) {
        status = GdipTranslateWorldTransform(state.graphics, state.offsetX, state.offsetY,
                                             MatrixOrderAppend);
    }
    return status;
}

// A clip in device pixels: integer rectangles take exactly their pixels.
GpStatus setPixelClip(const GdiplusCanvasState& state, const PixelRect& area, CombineMode mode) {
    GdipResetWorldTransform(state.graphics);
    const GpStatus status = GdipSetClipRectI(state.graphics, area.x, area.y, std::max(0, area.w),
                                             std::max(0, area.h), mode);
    applyTransform(state);
    return status;
}

// The pending line points into the path; the last stays as the pen position.
void flushLines(GdiplusCanvasState& state, bool& failure) {
    std::vector<GpPointF>& pending = state.pending;
    if (pending.size() >= 2) {
        succeeded(GdipAddPathLine2(state.path, pending.data(), static_cast<INT>(pending.size())),
                  failure);
        state.pendingOnPath = true;
    }
    if (!pending.empty()) {
        pending.erase(pending.begin(), pending.end() - 1);
    }
}

GpPointF onEllipse(float x, float y, float w, float h, double degrees) {
    const double angle = degrees * kDegreesToRadians;
    return {static_cast<REAL>(x + w * 0.5 + w * 0.5 * std::cos(angle)),
            static_cast<REAL>(y + h * 0.5 + h * 0.5 * std::sin(angle))};
}

std::vector<GpPointF> pointsOf(const PointF* points, int count) {
    std::vector<GpPointF> converted(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        converted[static_cast<size_t>(i)] = {points[i].x, points[i].y};
    }
    return converted;
}

} // namespace

namespace windows {

GpStatus applyClip(const GdiplusCanvasState& state) {
    if (!state.clipped && !state.confined) {
        return GdipResetClip(state.graphics);
    }
    PixelRect area = state.clipped ? state.clip : state.confinement;
    if (state.clipped && state.confined) {
        area = intersection(state.clip, state.confinement);
    }
    return setPixelClip(state, area, CombineModeReplace);
}

} // namespace windows

Canvas::Canvas(Surface& target, TextCache& text) : textCache(text) {
    if (target.empty()) {
        return;
    }
    if (!windows::gdiplusReady()) {
        lastFailure = true;
        return;
    }
    auto* state = new (std::nothrow) GdiplusCanvasState(target);
    if (state == nullptr || state->target.bitmap() == nullptr ||
        GdipGetImageGraphicsContext(state->target.bitmap(), &state->graphics) != Ok ||
        GdipCreatePath(FillModeWinding, &state->path) != Ok) {
        if (state != nullptr && state->graphics != nullptr) {
            GdipDeleteGraphics(state->graphics);
        }
        delete state;
        lastFailure = true;
        return;
    }
    GpGraphics* g = state->graphics;
    succeeded(GdipSetPageUnit(g, UnitPixel), lastFailure);
    succeeded(GdipSetSmoothingMode(g, SmoothingModeAntiAlias), lastFailure);
    succeeded(GdipSetTextRenderingHint(g, TextRenderingHintAntiAliasGridFit), lastFailure);
    succeeded(GdipSetPixelOffsetMode(g, PixelOffsetModeNone), lastFailure);
    context = state;
}

Canvas::~Canvas() {
    if (auto* state = stateOf(context)) {
        GdipDeletePath(state->path);
        GdipDeleteGraphics(state->graphics);
        delete state;
    }
}

void Canvas::setScale(float sx, float sy) {
    setTransform(sx, sy, 0.0f, 0.0f);
}

void Canvas::setTransform(float sx, float sy, float offsetX, float offsetY) {
    auto* state = stateOf(context);
    if (state == nullptr) {
        return;
    }
    // A singular transform cannot be inverted, which clips and images need.
    if (!finite(sx, sy, offsetX, offsetY) || std::fabs(sx) < 1e-6f || std::fabs(sy) < 1e-6f) {
        lastFailure = true;
        return;
    }
    state->scaleX = sx;
    state->scaleY = sy;
    state->offsetX = offsetX;
    state->offsetY = offsetY;
    succeeded(applyTransform(*state), lastFailure);
}

void Canvas::setPixelCentres(PixelCentres centres) {
    if (auto* state = stateOf(context)) {
        state->centres = centres;
        succeeded(GdipSetPixelOffsetMode(state->graphics, centres == PixelCentres::OnHalves
                                                              ? PixelOffsetModeHalf
                                                              : PixelOffsetModeNone),
                  lastFailure);
    }
}

void Canvas::beginPath() {
    if (auto* state = stateOf(context)) {
        succeeded(GdipResetPath(state->path), lastFailure);
        state->pending.clear();
    }
}

void Canvas::moveTo(float x, float y) {
    if (auto* state = stateOf(context)) {
        flushLines(*state, lastFailure);
        succeeded(GdipStartPathFigure(state->path), lastFailure);
        state->pending.assign(1, GpPointF{x, y});
        state->figureStart = {x, y};
        state->pendingOnPath = false;
    }
}

void Canvas::lineTo(float x, float y) {
    auto* state = stateOf(context);
    if (state == nullptr) {
        return;
    }
    if (state->pending.empty()) {
        moveTo(x, y); // as a first point, a line end starts the figure
        return;
    }
    state->pending.push_back(GpPointF{x, y});
}

void Canvas::arc(float x, float y, float w, float h, float startDeg, float sweepDeg) {
    auto* state = stateOf(context);
    if (state == nullptr) {
        return;
    }
    if (!usableBox(w, h) || !finite(x, y, startDeg, sweepDeg)) {
        lastFailure = true; // GDI+ refuses an arc of an empty ellipse
        return;
    }
    const float sweep = std::clamp(sweepDeg, -360.0f, 360.0f);
    const GpPointF start = onEllipse(x, y, w, h, startDeg);
    if (state->pending.empty()) {
        state->figureStart = {start.X, start.Y};
    } else if (!state->pendingOnPath) {
        state->pending.push_back(start); // the line from the figure's lone first point
    }
    flushLines(*state, lastFailure);
    if (!succeeded(GdipAddPathArc(state->path, x, y, w, h, startDeg, sweep), lastFailure)) {
        return;
    }
    GpPointF end{};
    GdipGetPathLastPoint(state->path, &end);
    state->pending.assign(1, end);
    state->pendingOnPath = true;
}

void Canvas::closeFigure() {
    auto* state = stateOf(context);
    if (state == nullptr || state->pending.empty()) {
        return;
    }
    flushLines(*state, lastFailure);
    succeeded(GdipClosePathFigure(state->path), lastFailure);
    // A line after the close starts a new figure where the closed one began.
    state->pending.assign(1, GpPointF{state->figureStart.x, state->figureStart.y});
    state->pendingOnPath = false;
}

void Canvas::fillPath(const Brush& brush, bool evenOdd) {
    auto* state = stateOf(context);
    if (state == nullptr) {
        return;
    }
    flushLines(*state, lastFailure);
    GdipSetPathFillMode(state->path, evenOdd ? FillModeAlternate : FillModeWinding);
    fillWith(brush, lastFailure,
             [&](auto* fill) { return GdipFillPath(state->graphics, fill, state->path); });
}

void Canvas::strokePath(const Pen& pen) {
    auto* state = stateOf(context);
    if (state == nullptr) {
        return;
    }
    flushLines(*state, lastFailure);
    strokeWith(pen, lastFailure,
               [&](auto* stroke) { return GdipDrawPath(state->graphics, stroke, state->path); });
}

void Canvas::fillRect(float x, float y, float w, float h, const Brush& brush) {
    auto* state = stateOf(context);
    if (state == nullptr || !usableBox(w, h)) {
        return;
    }
    fillWith(brush, lastFailure,
             [&](auto* fill) { return GdipFillRectangle(state->graphics, fill, x, y, w, h); });
}

void Canvas::strokeRect(float x, float y, float w, float h, const Pen& pen) {
    auto* state = stateOf(context);
    if (state == nullptr || !usableBox(w, h)) {
        return;
    }
    strokeWith(pen, lastFailure, [&](auto* stroke) {
        return GdipDrawRectangle(state->graphics, stroke, x, y, w, h);
    });
}

void Canvas::fillEllipse(float x, float y, float w, float h, const Brush& brush) {
    auto* state = stateOf(context);
    if (state == nullptr || !usableBox(w, h) || !finite(x, y, 0, 0)) {
        return;
    }
    fillWith(brush, lastFailure,
             [&](auto* fill) { return GdipFillEllipse(state->graphics, fill, x, y, w, h); });
}

void Canvas::strokeEllipse(float x, float y, float w, float h, const Pen& pen) {
    auto* state = stateOf(context);
    if (state == nullptr || !usableBox(w, h) || !finite(x, y, 0, 0)) {
        return;
    }
    strokeWith(pen, lastFailure,
               [&](auto* stroke) { return GdipDrawEllipse(state->graphics, stroke, x, y, w, h); });
}

void Canvas::drawLine(float x0, float y0, float x1, float y1, const Pen& pen) {
    const PointF ends[2] = {{x0, y0}, {x1, y1}};
    drawLines(ends, 2, pen);
}

void Canvas::drawArc(float x, float y, float w, float h, float startDeg, float sweepDeg,
                     const Pen& pen) {
    auto* state = stateOf(context);
    if (state == nullptr) {
        return;
    }
    if (!usableBox(w, h) || !finite(x, y, startDeg, sweepDeg)) {
        lastFailure = true;
        return;
    }
    strokeWith(pen, lastFailure, [&](auto* stroke) {
        return GdipDrawArc(state->graphics, stroke, x, y, w, h, startDeg,
                           std::clamp(sweepDeg, -360.0f, 360.0f));
    });
}

void Canvas::drawLines(const PointF* points, int count, const Pen& pen) {
    auto* state = stateOf(context);
    if (state == nullptr || points == nullptr || count < 2) {
        return;
    }
    const std::vector<GpPointF> converted = pointsOf(points, count);
    strokeWith(pen, lastFailure, [&](auto* stroke) {
        return GdipDrawLines(state->graphics, stroke, converted.data(), count);
    });
}

void Canvas::fillPolygon(const PointF* points, int count, const Brush& brush, bool evenOdd) {
    auto* state = stateOf(context);
    if (state == nullptr || points == nullptr || count < 3) {
        return;
    }
    const std::vector<GpPointF> converted = pointsOf(points, count);
    fillWith(brush, lastFailure, [&](auto* fill) {
        return GdipFillPolygon(state->graphics, fill, converted.data(), count,
                               evenOdd ? FillModeAlternate : FillModeWinding);
    });
}

void Canvas::drawSurface(const Surface& source, float x, float y, float w, float h) {
    auto* state = stateOf(context);
    if (state == nullptr || source.empty() || !usableBox(w, h) || !finite(x, y, 0, 0)) {
        return;
    }
    if (source.native() == state->targetPixels) {
        lastFailure = true; // reading and writing the same pixels has no defined result
        return;
    }
    const windows::SurfaceBitmap image(source);
    if (image.bitmap() == nullptr) {
        lastFailure = true;
        return;
    }
    const DeviceRect device = toDevice(*state, x, y, w, h);
    const double sourceW = source.width();
    const double sourceH = source.height();
    const double perPixelX = (device.right - device.left) / sourceW;
    const double perPixelY = (device.bottom - device.top) / sourceH;
    // Image pixel k is centred where device pixel k would be if the rectangle's corner were the
    // device's origin: GDI+ maps image pixel edges onto the destination rectangle, so with pixel
    // centres on whole numbers the rectangle starts half an image pixel before the corner.
    const double centre = 0.5 - firstCentre(state->centres);
    const double destX = device.left - centre * perPixelX;
    const double destY = device.top - centre * perPixelY;

    const auto whole = [](double v) {
        return std::fabs(v - std::round(v)) < 1e-3;
    };
    const bool oneToOne = std::fabs(perPixelX - 1.0) < 1e-3 && std::fabs(perPixelY - 1.0) < 1e-3 &&
                          whole(destX + centre) && whole(destY + centre);
    const double reduction = 1.0 / std::min(perPixelX, perPixelY);
    GpGraphics* g = state->graphics;
    GdipSetInterpolationMode(g, oneToOne ? InterpolationModeNearestNeighbor
                                : reduction > kOneOffReduction
                                    ? InterpolationModeHighQualityBicubic
                                    : InterpolationModeHighQualityBilinear);
    // Edge pixels are mirrored outward so filtering does not fade the image's own border; the
    // clip to the pixels centred in the rectangle keeps the mirror from showing.
    GpImageAttributes* attributes = nullptr;
    if (GdipCreateImageAttributes(&attributes) == Ok) {
        GdipSetImageAttributesWrapMode(attributes, WrapModeTileFlipXY, 0, FALSE);
    }
    if (!oneToOne) {
        succeeded(setPixelClip(*state, pixelsCentredIn(*state, device), CombineModeIntersect),
                  lastFailure);
    }
    GdipResetWorldTransform(g);
    succeeded(GdipDrawImageRectRect(
                  g, image.bitmap(), static_cast<REAL>(destX), static_cast<REAL>(destY),
                  static_cast<REAL>(device.right - device.left),
                  static_cast<REAL>(device.bottom - device.top), 0, 0, static_cast<REAL>(sourceW),
                  static_cast<REAL>(sourceH), UnitPixel, attributes, nullptr, nullptr),
              lastFailure);
    applyTransform(*state);
    if (!oneToOne) {
        succeeded(applyClip(*state), lastFailure);
    }
    if (attributes != nullptr) {
        GdipDisposeImageAttributes(attributes);
    }
}

void Canvas::drawSurfaceAtPixel(const Surface& source, int x, int y) {
    auto* state = stateOf(context);
    if (state == nullptr || source.empty()) {
        return;
    }
    if (source.native() == state->targetPixels) {
        lastFailure = true; // reading and writing the same pixels has no defined result
        return;
    }
    const windows::SurfaceBitmap image(source);
    if (image.bitmap() == nullptr) {
        lastFailure = true;
        return;
    }
    // Device space, image pixel edges on device pixel edges: unfiltered at any scale.
    GpGraphics* g = state->graphics;
    const double edge = 0.5 - firstCentre(state->centres);
    GdipSetInterpolationMode(g, InterpolationModeNearestNeighbor);
    GdipResetWorldTransform(g);
    succeeded(GdipDrawImageRectRect(
                  g, image.bitmap(), static_cast<REAL>(x - edge), static_cast<REAL>(y - edge),
                  static_cast<REAL>(source.width()), static_cast<REAL>(source.height()), 0, 0,
                  static_cast<REAL>(source.width()), static_cast<REAL>(source.height()), UnitPixel,
                  nullptr, nullptr, nullptr),
              lastFailure);
    applyTransform(*state);
}

void Canvas::clipRect(float x, float y, float w, float h) {
    auto* state = stateOf(context);
    if (state == nullptr) {
        return;
    }
    if (!finite(x, y, w, h)) {
        lastFailure = true;
        return;
    }
    // Replaces the clip, as GDI+ SetClip does; an empty rectangle hides everything.
    state->clipped = true;
    state->clip =
        pixelsCentredIn(*state, toDevice(*state, x, y, std::max(0.0f, w), std::max(0.0f, h)));
    succeeded(applyClip(*state), lastFailure);
}

void Canvas::resetClip() {
    if (auto* state = stateOf(context)) {
        state->clipped = false;
        succeeded(applyClip(*state), lastFailure);
    }
}

void Canvas::confineTo(const PixelRect& area) {
    auto* state = stateOf(context);
    if (state == nullptr) {
        return;
    }
    state->confined = true;
    state->confinement = {area.x, area.y, std::max(0, area.w), std::max(0, area.h)};
    succeeded(applyClip(*state), lastFailure);
}

} // namespace vantor::platform
