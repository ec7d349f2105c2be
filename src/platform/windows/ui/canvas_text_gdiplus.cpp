// Canvas text on GDI+ (GdipDrawString with a string format), and the TextCache that keeps the
// fonts, formats and measured texts.
#include "platform/windows/ui/gdiplus_canvas_state.h"
#include "platform/windows/ui/gdiplus_text_cache.h"

#include <cmath>

namespace vantor::platform {

namespace {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;
using windows::GdiplusTextState;
using windows::succeeded;

GdiplusTextState* textStateOf(TextCache& cache) {
    auto* state = static_cast<GdiplusTextState*>(cache.native());
    if (state == nullptr) {
        state = GdiplusTextState::create();
        cache.setNative(state);
    }
    return state;
}

float limit(float side) {
    return side > 0 && std::isfinite(side) ? side : 0.0f;
}

bool usableSize(const FontSpec& font) {
    return font.size > 0 && std::isfinite(font.size);
}

} // namespace

TextCache::~TextCache() {
    clear();
}

void TextCache::clear() {
    delete static_cast<GdiplusTextState*>(impl);
    impl = nullptr;
}

void Canvas::drawText(std::string_view text, const FontSpec& font, float x, float y, float w,
                      float h, const TextFormat& format, const Brush& brush) {
    auto* state = static_cast<windows::GdiplusCanvasState*>(context);
    if (state == nullptr || text.empty()) {
        return;
    }
    if (!usableSize(font) || !std::isfinite(x) || !std::isfinite(y)) {
        lastFailure = true;
        return;
    }
    GdiplusTextState* texts = textStateOf(textCache);
    const float boxW = limit(w);
    const float boxH = limit(h);
    const windows::PreparedText* prepared =
        texts != nullptr ? texts->prepare(text, font, format, boxW, boxH) : nullptr;
    const windows::GdiplusBrush fill(brush);
    if (prepared == nullptr || fill.get() == nullptr) {
        lastFailure = true;
        return;
    }
    // An unlimited side becomes the text's own extent, placed by the alignment on the point;
    // GDI+ then aligns within exactly that. A single line wider than its box is placed the same
    // way and clipped to the box here: how GDI+ itself lays out a line that overflows (whole
    // glyphs only, or cut ones too) differs between systems.
    const bool oneLine = boxW <= 0 || format.noWrap;
    const bool overflows = oneLine && boxW > 0 && prepared->width > boxW;
    const bool placedHere = boxW <= 0 || overflows;
    const RectF box{placedHere ? alignedStart(format.horizontal, x, boxW, prepared->width) : x,
                    boxH > 0 ? y : alignedStart(format.vertical, y, 0, prepared->height),
                    placedHere ? prepared->width : boxW, boxH > 0 ? boxH : prepared->height};
    GpStringFormat* drawing = texts->drawingFormat(format, !placedHere, boxH > 0 && !placedHere);
    if (drawing == nullptr) {
        lastFailure = true;
        return;
    }
    if (overflows) {
        succeeded(GdipSetClipRect(state->graphics, x, boxH > 0 ? y : box.Y, boxW,
                                  boxH > 0 ? boxH : box.Height, CombineModeIntersect),
                  lastFailure);
    }
    succeeded(GdipDrawString(state->graphics, prepared->shown.c_str(),
                             static_cast<INT>(prepared->shown.size()), texts->fontFor(font), &box,
                             drawing, fill.get()),
              lastFailure);
    if (overflows) {
        succeeded(windows::applyClip(*state), lastFailure);
    }
}

float Canvas::measureText(std::string_view text, const FontSpec& font) {
    if (text.empty() || !usableSize(font)) {
        return 0.0f;
    }
    GdiplusTextState* texts = textStateOf(textCache);
    // The same entry as the text drawn at a point.
    const windows::PreparedText* prepared =
        texts != nullptr ? texts->prepare(text, font, TextFormat{}, 0.0f, 0.0f) : nullptr;
    if (prepared == nullptr) {
        lastFailure = true;
        return 0.0f;
    }
    return prepared->width;
}

} // namespace vantor::platform
