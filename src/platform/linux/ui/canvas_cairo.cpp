// Canvas shapes, brushes, pens, clipping and images on cairo. The vocabulary is that of a
// GDI+-style API; the comments say where cairo needs help to behave the same.
//
// The pixel model is the main such place. The editor's drawing puts pixel centres on whole
// coordinates (GDI+'s default pixel offset), cairo puts them at k + 0.5: drawn as given, every
// one-unit line on a whole coordinate would be smeared over two rows at half intensity. So all
// geometry (paths and gradients; text keeps cairo's own grid, cairo_canvas_state.h says why) goes
// through a half-pixel device shift: the header line at y 56 covers [55.5, 56.5] and fills row 56
// alone. Fills are anti-aliased in that model too, so a rectangle from x 10 to 20 half-covers
// columns 10 and 20 and fully covers 11 to 19, as GDI+ anti-aliasing with its default pixel
// offset does. Clips and images are not anti-aliased there:
// they take the pixels whose centres lie inside (10 to 19), which also keeps an unscaled image
// at a whole position pixel for pixel.
#include "platform/linux/ui/cairo_canvas_state.h"
#include "platform/shared/ui/canvas_limits.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace vantor::platform {

namespace {

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;
// Dashes and gaps of the plain dash pattern, in pen widths.
constexpr double kDashLength = 3.0;
constexpr double kGapLength = 1.0;
// Curves are flattened to within this many device pixels. cairo's default of 0.1 spends most of
// a knob's arc stroke on segments no one can see; at a quarter pixel the editor's arcs and circles
// (radii up to about 30 pixels) still show no facets.
constexpr double kFlatteningTolerance = 0.25;

using namespace canvas_limits;

CairoCanvasState* stateOf(void* context) {
    return static_cast<CairoCanvasState*>(context);
}

// cairo takes colours as red, green, blue and alpha in 0..1.
struct CairoColour {
    double red, green, blue, alpha;
};

CairoColour cairoColour(Argb colour) {
    return {((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
            (colour & 0xFF) / 255.0, (colour >> 24) / 255.0};
}

void addColourStop(cairo_pattern_t* pattern, double offset, Argb colour) {
    const CairoColour c = cairoColour(colour);
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.red, c.green, c.blue, c.alpha);
}

void setPen(cairo_t* cr, const Pen& pen) {
    double width = pen.width;
    if (!(width > 0) || !std::isfinite(width)) {
        // A pen of no width draws one device pixel wide, as GDI+ does.
        double dx = 1.0;
        double dy = 0.0;
        cairo_device_to_user_distance(cr, &dx, &dy);
        width = std::hypot(dx, dy);
    }
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, pen.roundCaps ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    if (pen.dashed) {
        const double pattern[2] = {kDashLength * width, kGapLength * width};
        cairo_set_dash(cr, pattern, 2, 0.0);
    } else {
        cairo_set_dash(cr, nullptr, 0, 0.0);
    }
}

// An arc of the ellipse inside (x, y, w, h) as a unit circle scaled to the box. Like cairo_arc
// (and GDI+ AddArc) it joins an open figure with a straight line.
void appendArc(cairo_t* cr, float x, float y, float w, float h, float startDeg, float sweepDeg) {
    const double sweep = std::clamp(static_cast<double>(sweepDeg), -360.0, 360.0);
    const double start = startDeg * kDegreesToRadians;
    const double end = start + sweep * kDegreesToRadians;
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, x + w * 0.5, y + h * 0.5);
    cairo_scale(cr, w * 0.5, h * 0.5);
    if (sweep >= 0) {
        cairo_arc(cr, 0, 0, 1, start, end);
    } else {
        cairo_arc_negative(cr, 0, 0, 1, start, end);
    }
    cairo_set_matrix(cr, &saved);
}

void appendEllipse(cairo_t* cr, float x, float y, float w, float h) {
    cairo_new_sub_path(cr);
    appendArc(cr, x, y, w, h, 0.0f, 360.0f);
    cairo_close_path(cr);
}

void appendPolyline(cairo_t* cr, const PointF* points, int count) {
    cairo_move_to(cr, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) {
        cairo_line_to(cr, points[i].x, points[i].y);
    }
}

// How far cairo's device coordinates lie from the model's: cairo's pixel centres are at k + 0.5.
double cairoShift(PixelCentres centres) {
    return centres == PixelCentres::OnWholeNumbers ? 0.5 : 0.0;
}

// The first cairo pixel whose centre, in the model, lies at or after the model coordinate `edge`.
int firstPixelFrom(double edge, double shift) {
    const double pixel = std::ceil(edge + shift - 0.5 - kEdgeSlack);
    return static_cast<int>(std::clamp(pixel, -kFarthestPixel, kFarthestPixel));
}

// The device pixels whose centres lie in the rectangle (left and top edges included), as clips
// and images take them.
PixelBox pixelsCentredIn(const CairoCanvasState& state, double x, double y, double w, double h) {
    double x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    cairo_matrix_transform_point(&state.transform, &x0, &y0);
    cairo_matrix_transform_point(&state.transform, &x1, &y1);
    const double shift = cairoShift(state.centres);
    return {firstPixelFrom(std::min(x0, x1), shift), firstPixelFrom(std::min(y0, y1), shift),
            firstPixelFrom(std::max(x0, x1), shift), firstPixelFrom(std::max(y0, y1), shift)};
}

void appendPixelBox(cairo_t* cr, const PixelBox& box) {
    cairo_rectangle(cr, box.left, box.top, std::max(0, box.right - box.left),
                    std::max(0, box.bottom - box.top));
}

void applyMatrix(const CairoCanvasState& state) {
    const cairo_matrix_t matrix = cairoMatrixOf(state);
    cairo_set_matrix(state.cr, &matrix);
}

cairo_t* createContext(cairo_surface_t* target) {
    cairo_t* cr = cairo_create(target);
    cairo_set_tolerance(cr, kFlatteningTolerance);
    return cr;
}

// The confinement is the clip's floor: every clip is taken inside it, and a reset goes back to it.
void applyConfinement(const CairoCanvasState& state) {
    if (!state.confined) {
        return;
    }
    // Not cairo_save and cairo_restore: a restore would take the clip back as well.
    cairo_t* cr = state.cr;
    cairo_matrix_t current;
    cairo_get_matrix(cr, &current);
    cairo_identity_matrix(cr);
    const PixelRect& area = state.confinement;
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_clip(cr);
    cairo_set_matrix(cr, &current);
}

// The confinement, then the canvas's own clip inside it. Clips are kept in device pixels, so they
// are set up under the identity.
void applyClip(const CairoCanvasState& state) {
    cairo_reset_clip(state.cr);
    applyConfinement(state);
    if (state.clipped) {
        cairo_identity_matrix(state.cr);
        appendPixelBox(state.cr, state.clip);
        cairo_clip(state.cr);
        applyMatrix(state);
    }
}

void recreateContext(CairoCanvasState& state) {
    cairo_destroy(state.cr);
    state.cr = createContext(state.target);
    applyClip(state);
    applyMatrix(state);
}

} // namespace

cairo_matrix_t cairoMatrixOf(const CairoCanvasState& state) {
    cairo_matrix_t matrix = state.transform;
    const double shift = cairoShift(state.centres);
    matrix.x0 += shift;
    matrix.y0 += shift;
    return matrix;
}

bool setCairoSource(cairo_t* cr, const Brush& brush) {
    switch (brush.kind) {
    case Brush::Kind::Solid: {
        const CairoColour c = cairoColour(brush.from);
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
        return true;
    }
    case Brush::Kind::Linear: {
        if (!finite(brush.x0, brush.y0, brush.x1, brush.y1)) {
            return false;
        }
        cairo_pattern_t* pattern =
            cairo_pattern_create_linear(brush.x0, brush.y0, brush.x1, brush.y1);
        addColourStop(pattern, 0.0, brush.from);
        addColourStop(pattern, 1.0, brush.to);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_set_source(cr, pattern);
        cairo_pattern_destroy(pattern);
        return true;
    }
    case Brush::Kind::Radial: {
        const float w = brush.x1;
        const float h = brush.y1;
        if (!usableBox(w, h) || !finite(brush.x0, brush.y0, 0, 0)) {
            return false;
        }
        // A radial gradient over the unit circle, stretched onto the ellipse: the same picture
        // as a path gradient whose path is that ellipse. Outside it nothing is painted.
        cairo_pattern_t* pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        addColourStop(pattern, 0.0, brush.from);
        addColourStop(pattern, 1.0, brush.to);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
        cairo_matrix_t userToPattern;
        cairo_matrix_init_translate(&userToPattern, brush.x0 + w * 0.5, brush.y0 + h * 0.5);
        cairo_matrix_scale(&userToPattern, w * 0.5, h * 0.5);
        cairo_matrix_invert(&userToPattern);
        cairo_pattern_set_matrix(pattern, &userToPattern);
        cairo_set_source(cr, pattern);
        cairo_pattern_destroy(pattern);
        return true;
    }
    }
    return false;
}

void settleCairoStatus(CairoCanvasState& state, bool& failure) {
    if (cairo_status(state.cr) != CAIRO_STATUS_SUCCESS) {
        failure = true;
        recreateContext(state);
    }
}

CairoPathKeeper::CairoPathKeeper(cairo_t* context) : cr(context) {
    if (cairo_has_current_point(cr)) {
        saved = cairo_copy_path(cr);
        cairo_new_path(cr);
    }
}

CairoPathKeeper::~CairoPathKeeper() {
    cairo_new_path(cr);
    if (saved != nullptr) {
        if (saved->status == CAIRO_STATUS_SUCCESS) {
            cairo_append_path(cr, saved);
        }
        cairo_path_destroy(saved);
    }
}

namespace {

// The self-contained shapes (rectangles, ellipses, lines, arcs, polygons): `append` builds the
// shape on a path of its own while the canvas's current path is kept aside, and the shape is
// filled or stroked at once. A brush that cannot be made draws nothing and counts as a failure.
template <typename Append>
void fillShape(CairoCanvasState& state, bool& failure, const Brush& brush, cairo_fill_rule_t rule,
               Append&& append) {
    if (!setCairoSource(state.cr, brush)) {
        failure = true;
        return;
    }
    {
        CairoPathKeeper keeper(state.cr);
        cairo_set_fill_rule(state.cr, rule);
        append(state.cr);
        cairo_fill(state.cr);
    }
    settleCairoStatus(state, failure);
}

template <typename Append>
void strokeShape(CairoCanvasState& state, bool& failure, const Pen& pen, Append&& append) {
    if (!setCairoSource(state.cr, pen.brush)) {
        failure = true;
        return;
    }
    {
        CairoPathKeeper keeper(state.cr);
        setPen(state.cr, pen);
        append(state.cr);
        cairo_stroke(state.cr);
    }
    settleCairoStatus(state, failure);
}

} // namespace

Canvas::Canvas(Surface& target, TextCache& text) : textCache(text) {
    if (target.empty()) {
        return;
    }
    auto* state = new (std::nothrow) CairoCanvasState;
    if (state == nullptr) {
        lastFailure = true;
        return;
    }
    state->target = static_cast<cairo_surface_t*>(target.native());
    state->cr = createContext(state->target);
    applyMatrix(*state);
    context = state;
    settleCairoStatus(*state, lastFailure);
}

Canvas::~Canvas() {
    if (auto* state = stateOf(context)) {
        cairo_destroy(state->cr);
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
    // A singular transform would put the context into its error state for good.
    if (!std::isfinite(sx) || !std::isfinite(sy) || std::fabs(sx) < 1e-6f ||
        std::fabs(sy) < 1e-6f || !std::isfinite(offsetX) || !std::isfinite(offsetY)) {
        lastFailure = true;
        return;
    }
    cairo_matrix_init(&state->transform, sx, 0, 0, sy, offsetX, offsetY);
    applyMatrix(*state);
}

void Canvas::setPixelCentres(PixelCentres centres) {
    if (auto* state = stateOf(context)) {
        state->centres = centres;
        applyMatrix(*state);
    }
}

void Canvas::beginPath() {
    if (auto* state = stateOf(context)) {
        cairo_new_path(state->cr);
    }
}

void Canvas::moveTo(float x, float y) {
    if (auto* state = stateOf(context)) {
        cairo_move_to(state->cr, x, y);
    }
}

void Canvas::lineTo(float x, float y) {
    if (auto* state = stateOf(context)) {
        cairo_line_to(state->cr, x, y);
    }
}

void Canvas::arc(float x, float y, float w, float h, float startDeg, float sweepDeg) {
    auto* state = stateOf(context);
    if (state == nullptr) {
        return;
    }
    if (!usableBox(w, h) || !finite(x, y, startDeg, sweepDeg)) {
        lastFailure = true; // GDI+ refuses an arc of an empty ellipse too
        return;
    }
    appendArc(state->cr, x, y, w, h, startDeg, sweepDeg);
    settleCairoStatus(*state, lastFailure);
}

void Canvas::closeFigure() {
    if (auto* state = stateOf(context)) {
        cairo_close_path(state->cr);
    }
}

void Canvas::fillPath(const Brush& brush, bool evenOdd) {
    auto* state = stateOf(context);
    if (state == nullptr) {
        return;
    }
    if (!setCairoSource(state->cr, brush)) {
        lastFailure = true;
        return;
    }
    cairo_set_fill_rule(state->cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill_preserve(state->cr);
    settleCairoStatus(*state, lastFailure);
}

void Canvas::strokePath(const Pen& pen) {
    auto* state = stateOf(context);
    if (state == nullptr) {
        return;
    }
    if (!setCairoSource(state->cr, pen.brush)) {
        lastFailure = true;
        return;
    }
    setPen(state->cr, pen);
    cairo_stroke_preserve(state->cr);
    settleCairoStatus(*state, lastFailure);
}

void Canvas::fillRect(float x, float y, float w, float h, const Brush& brush) {
    auto* state = stateOf(context);
    if (state == nullptr || !usableBox(w, h)) {
        return;
    }
    fillShape(*state, lastFailure, brush, CAIRO_FILL_RULE_WINDING,
              [&](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); });
}

void Canvas::strokeRect(float x, float y, float w, float h, const Pen& pen) {
    auto* state = stateOf(context);
    if (state == nullptr || !usableBox(w, h)) {
        return;
    }
    strokeShape(*state, lastFailure, pen, [&](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); });
}

void Canvas::fillEllipse(float x, float y, float w, float h, const Brush& brush) {
    auto* state = stateOf(context);
    if (state == nullptr || !usableBox(w, h) || !finite(x, y, 0, 0)) {
        return;
    }
    fillShape(*state, lastFailure, brush, CAIRO_FILL_RULE_WINDING,
              [&](cairo_t* cr) { appendEllipse(cr, x, y, w, h); });
}

void Canvas::strokeEllipse(float x, float y, float w, float h, const Pen& pen) {
    auto* state = stateOf(context);
    if (state == nullptr || !usableBox(w, h) || !finite(x, y, 0, 0)) {
        return;
    }
    strokeShape(*state, lastFailure, pen, [&](cairo_t* cr) { appendEllipse(cr, x, y, w, h); });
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
    strokeShape(*state, lastFailure, pen,
                [&](cairo_t* cr) { appendArc(cr, x, y, w, h, startDeg, sweepDeg); });
}

void Canvas::drawLines(const PointF* points, int count, const Pen& pen) {
    auto* state = stateOf(context);
    if (state == nullptr || points == nullptr || count < 2) {
        return;
    }
    strokeShape(*state, lastFailure, pen, [&](cairo_t* cr) { appendPolyline(cr, points, count); });
}

void Canvas::fillPolygon(const PointF* points, int count, const Brush& brush, bool evenOdd) {
    auto* state = stateOf(context);
    if (state == nullptr || points == nullptr || count < 3) {
        return;
    }
    fillShape(*state, lastFailure, brush,
              evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING, [&](cairo_t* cr) {
                  appendPolyline(cr, points, count);
                  cairo_close_path(cr);
              });
}

void Canvas::drawSurface(const Surface& source, float x, float y, float w, float h) {
    auto* state = stateOf(context);
    if (state == nullptr || source.empty() || !usableBox(w, h) || !finite(x, y, 0, 0)) {
        return;
    }
    auto* image = static_cast<cairo_surface_t*>(source.native());
    if (image == state->target) {
        lastFailure = true; // reading and writing the same pixels has no defined result
        return;
    }
    cairo_t* cr = state->cr;
    const double sourceW = source.width();
    const double sourceH = source.height();

    // The rectangle on the device in the model, and the device pixels per image pixel.
    double left = x, top = y, right = x + w, bottom = y + h;
    cairo_matrix_transform_point(&state->transform, &left, &top);
    cairo_matrix_transform_point(&state->transform, &right, &bottom);
    const double perPixelX = (right - left) / sourceW;
    const double perPixelY = (bottom - top) / sourceH;
    // Image pixel k is centred where device pixel k would be if the rectangle's corner were the
    // device's origin: at the model coordinate left + (k + 0.5 - shift) * perPixel, which is
    // cairo's left + shift + (k + 0.5 - shift) * perPixel.
    const double shift = cairoShift(state->centres);
    cairo_matrix_t imageToDevice;
    cairo_matrix_init(&imageToDevice, perPixelX, 0, 0, perPixelY, left + shift * (1.0 - perPixelX),
                      top + shift * (1.0 - perPixelY));
    cairo_matrix_t deviceToImage = imageToDevice;
    if (cairo_matrix_invert(&deviceToImage) != CAIRO_STATUS_SUCCESS) {
        lastFailure = true;
        return;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
    cairo_pattern_set_matrix(pattern, &deviceToImage);

    const auto whole = [](double v) {
        return std::fabs(v - std::round(v)) < 1e-3;
    };
    const bool oneToOne = std::fabs(perPixelX - 1.0) < 1e-3 && std::fabs(perPixelY - 1.0) < 1e-3 &&
                          whole(imageToDevice.x0) && whole(imageToDevice.y0);
    const double reduction = 1.0 / std::min(std::fabs(perPixelX), std::fabs(perPixelY));
    cairo_pattern_set_filter(pattern, oneToOne                       ? CAIRO_FILTER_NEAREST
                                      : reduction > kOneOffReduction ? CAIRO_FILTER_BEST
                                                                     : CAIRO_FILTER_GOOD);
    // Edge pixels are repeated outward so filtering does not fade the image's own border; the
    // fill of the destination pixels keeps the repetition from showing.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    {
        CairoPathKeeper keeper(cr);
        cairo_identity_matrix(cr);
        cairo_set_source(cr, pattern);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        appendPixelBox(cr, pixelsCentredIn(*state, x, y, w, h));
        cairo_fill(cr);
        applyMatrix(*state);
    }
    cairo_pattern_destroy(pattern);
    settleCairoStatus(*state, lastFailure);
}

void Canvas::drawSurfaceAtPixel(const Surface& source, int x, int y) {
    auto* state = stateOf(context);
    if (state == nullptr || source.empty()) {
        return;
    }
    auto* image = static_cast<cairo_surface_t*>(source.native());
    if (image == state->target) {
        lastFailure = true; // reading and writing the same pixels has no defined result
        return;
    }
    cairo_t* cr = state->cr;
    {
        // Device space, so the image lands on whole pixels unfiltered at any scale.
        CairoPathKeeper keeper(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, image, x, y);
        cairo_rectangle(cr, x, y, source.width(), source.height());
        cairo_fill(cr);
        applyMatrix(*state);
    }
    settleCairoStatus(*state, lastFailure);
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
    state->clip = pixelsCentredIn(*state, x, y, std::max(0.0f, w), std::max(0.0f, h));
    {
        CairoPathKeeper keeper(state->cr);
        applyClip(*state);
    }
    settleCairoStatus(*state, lastFailure);
}

void Canvas::resetClip() {
    if (auto* state = stateOf(context)) {
        state->clipped = false;
        applyClip(*state);
    }
}

void Canvas::confineTo(const PixelRect& area) {
    auto* state = stateOf(context);
    if (state == nullptr) {
        return;
    }
    state->confined = true;
    state->confinement = {area.x, area.y, std::max(0, area.w), std::max(0, area.h)};
    {
        CairoPathKeeper keeper(state->cr);
        applyClip(*state);
    }
    settleCairoStatus(*state, lastFailure);
}

} // namespace vantor::platform
