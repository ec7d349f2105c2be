// Canvas text on pango through pangocairo, and the TextCache that keeps pango's state.
#include "platform/linux/ui/cairo_canvas_state.h"
#include "platform/linux/ui/pango_text_cache.h"
#include "platform/shared/ui/text_layout_key.h"

#include <cmath>

namespace vantor::platform {

namespace {

PangoTextState* textStateOf(TextCache& cache) {
    auto* state = static_cast<PangoTextState*>(cache.native());
    if (state == nullptr) {
        state = PangoTextState::create();
        cache.setNative(state);
    }
    return state;
}

float limit(float side) {
    return side > 0 && std::isfinite(side) ? side : 0.0f;
}

} // namespace

TextCache::~TextCache() {
    clear();
}

void TextCache::clear() {
    delete static_cast<PangoTextState*>(impl);
    impl = nullptr;
}

void Canvas::drawText(std::string_view text, const FontSpec& font, float x, float y, float w,
                      float h, const TextFormat& format, const Brush& brush) {
    auto* state = static_cast<CairoCanvasState*>(context);
    if (state == nullptr || text.empty()) {
        return;
    }
    if (!(font.size > 0) || !std::isfinite(font.size) || !std::isfinite(x) || !std::isfinite(y)) {
        lastFailure = true;
        return;
    }
    PangoTextState* pango = textStateOf(textCache);
    const float boxW = limit(w);
    const float boxH = limit(h);
    const CachedTextLayout* entry =
        pango != nullptr ? pango->layoutFor(text, font, format, boxW, boxH) : nullptr;
    if (entry == nullptr || !setCairoSource(state->cr, brush)) {
        lastFailure = true;
        return;
    }

    // Where pango already placed the lines inside the box width, the logical x carries that
    // offset and this comes out as x itself. Vertical placement uses the logical extents (line
    // height), not the ink, so texts of one row share a baseline whatever their letters.
    const float originX =
        alignedStart(format.horizontal, x, boxW, entry->logical.width) - entry->logical.x;
    const float originY =
        alignedStart(format.vertical, y, boxH, entry->logical.height) - entry->logical.y;

    // Text is confined to its rectangle; most texts fit, and those skip the costlier clip.
    const float inkLeft = originX + entry->ink.x;
    const float inkTop = originY + entry->ink.y;
    const float inkRight = inkLeft + entry->ink.width;
    const float inkBottom = inkTop + entry->ink.height;
    const bool spillsX = boxW > 0 && (inkLeft < x || inkRight > x + boxW);
    const bool spillsY = boxH > 0 && (inkTop < y || inkBottom > y + boxH);

    cairo_t* cr = state->cr;
    {
        CairoPathKeeper keeper(cr);
        cairo_set_matrix(cr, &state->transform);
        if (spillsX || spillsY) {
            const float clipX = boxW > 0 ? x : inkLeft - 1;
            const float clipY = boxH > 0 ? y : inkTop - 1;
            const float clipW = boxW > 0 ? boxW : inkRight - inkLeft + 2;
            const float clipH = boxH > 0 ? boxH : inkBottom - inkTop + 2;
            cairo_save(cr);
            cairo_rectangle(cr, clipX, clipY, clipW, clipH);
            cairo_clip(cr);
        }
        cairo_move_to(cr, originX, originY);
        pango_cairo_show_layout(cr, entry->layout);
        if (spillsX || spillsY) {
            cairo_restore(cr);
        }
        const cairo_matrix_t drawingMatrix = cairoMatrixOf(*state);
        cairo_set_matrix(cr, &drawingMatrix);
    }
    settleCairoStatus(*state, lastFailure);
}

float Canvas::measureText(std::string_view text, const FontSpec& font) {
    if (text.empty() || !(font.size > 0) || !std::isfinite(font.size)) {
        return 0.0f;
    }
    PangoTextState* pango = textStateOf(textCache);
    if (pango == nullptr) {
        lastFailure = true;
        return 0.0f;
    }
    // The same layout as the text drawn at a point, so measuring and drawing share an entry.
    const TextFormat atPoint{TextAlign::Near, TextAlign::Near, TextTrim::Character, false};
    const CachedTextLayout* entry = pango->layoutFor(text, font, atPoint, 0.0f, 0.0f);
    if (entry == nullptr) {
        lastFailure = true;
        return 0.0f;
    }
    return entry->logical.width;
}

} // namespace vantor::platform
