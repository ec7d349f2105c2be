// Pango state of a TextCache: context set-up, font descriptions and the layout table.
#include "platform/linux/ui/pango_text_cache.h"

#include <cstring>
#include <new>

namespace vantor::platform {

namespace {

PangoAlignment pangoAlignment(TextAlign align) {
    switch (align) {
    case TextAlign::Centre:
        return PANGO_ALIGN_CENTER;
    case TextAlign::Far:
        return PANGO_ALIGN_RIGHT;
    case TextAlign::Near:
        break;
    }
    return PANGO_ALIGN_LEFT;
}

TextExtents extentsOf(const PangoRectangle& rect) {
    return {static_cast<float>(rect.x) / PANGO_SCALE, static_cast<float>(rect.y) / PANGO_SCALE,
            static_cast<float>(rect.width) / PANGO_SCALE,
            static_cast<float>(rect.height) / PANGO_SCALE};
}

void setLayoutText(PangoLayout* layout, std::string_view text) {
    // pango warns on stderr about malformed UTF-8 (an 8-bit program name from a host, say);
    // such text is drawn with replacement characters instead.
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        return;
    }
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
}

} // namespace

PangoTextState* PangoTextState::create() {
    auto* state = new (std::nothrow) PangoTextState;
    if (state == nullptr) {
        return nullptr;
    }
    // An own font map rather than pango's per-thread default: the host may use pango on this
    // thread as well, and clear() must be able to free everything.
    state->fontMap = pango_cairo_font_map_new();
    if (state->fontMap != nullptr) {
        state->context = pango_font_map_create_context(state->fontMap);
    }
    if (state->context == nullptr) {
        delete state;
        return nullptr;
    }
    // Grey anti-aliasing; metrics unhinted and glyph positions unrounded, so that a layout made
    // once fits every scale it is later drawn at.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    pango_cairo_context_set_font_options(state->context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(state->context, FALSE);
    return state;
}

PangoTextState::~PangoTextState() {
    clearLayouts();
    clearFonts();
    if (context != nullptr) {
        g_object_unref(context);
    }
    if (fontMap != nullptr) {
        g_object_unref(fontMap);
    }
}

void PangoTextState::clearLayouts() {
    for (auto& [key, entry] : layouts) {
        if (entry.layout != nullptr) {
            g_object_unref(entry.layout);
        }
    }
    layouts.clear();
}

void PangoTextState::clearFonts() {
    for (CachedFont& font : fonts) {
        pango_font_description_free(font.description);
    }
    fonts.clear();
}

const PangoFontDescription* PangoTextState::fontFor(const FontSpec& font) {
    const std::string_view family = familyOf(font);
    for (const CachedFont& cached : fonts) {
        if (cached.size == font.size && cached.bold == font.bold &&
            cached.monospace == font.monospace && cached.family == family) {
            return cached.description;
        }
    }
    if (fonts.size() >= kMaxFonts) {
        clearFonts(); // layouts keep their own copies
    }
    // A family list: fontconfig takes the named family when it has it, the generic one
    // otherwise (Windows families such as "Segoe UI" are rarely installed here).
    std::string families(family);
    if (!families.empty()) {
        families += ',';
    }
    families += font.monospace ? "monospace" : "sans-serif";

    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, families.c_str());
    pango_font_description_set_absolute_size(description, font.size * PANGO_SCALE);
    pango_font_description_set_weight(description,
                                      font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    fonts.push_back({std::string(family), font.size, font.bold, font.monospace, description});
    return description;
}

const CachedTextLayout* PangoTextState::layoutFor(std::string_view text, const FontSpec& font,
                                                  const TextFormat& format, float boxWidth,
                                                  float boxHeight) {
    const uint64_t key = textLayoutKey(text, font, format, boxWidth, boxHeight);
    try {
        auto found = layouts.find(key);
        if (found != layouts.end()) {
            const CachedTextLayout& entry = found->second;
            if (entry.source.matches(text, font, format, boxWidth, boxHeight)) {
                return &entry;
            }
            // A different text with the same hash: its slot is rebuilt below.
        } else {
            if (layouts.size() >= kMaxLayouts) {
                clearLayouts();
            }
            found = layouts.try_emplace(key).first;
        }
        CachedTextLayout& entry = found->second;
        entry.source.assign(text, font, format, boxWidth, boxHeight);
        build(entry, text, font, format, boxWidth, boxHeight);
        return &entry;
    } catch (...) {
        // Out of memory for a key: forget the slot rather than keep a half-made entry.
        auto found = layouts.find(key);
        if (found != layouts.end()) {
            if (found->second.layout != nullptr) {
                g_object_unref(found->second.layout);
            }
            layouts.erase(found);
        }
        return nullptr;
    }
}

void PangoTextState::build(CachedTextLayout& entry, std::string_view text, const FontSpec& font,
                           const TextFormat& format, float boxWidth, float boxHeight) {
    if (entry.layout != nullptr) {
        g_object_unref(entry.layout);
    }
    PangoLayout* layout = pango_layout_new(context);
    entry.layout = layout;

    pango_layout_set_font_description(layout, fontFor(font));
    setLayoutText(layout, text);
    pango_layout_set_alignment(layout, pangoAlignment(format.horizontal));

    const bool limitedWidth = boxWidth > 0;
    const bool wraps = limitedWidth && !format.noWrap;
    const bool ellipsis = format.trim != TextTrim::Character;
    if (wraps || (limitedWidth && ellipsis)) {
        pango_layout_set_width(layout, pango_units_from_double(boxWidth));
    }
    if (wraps) {
        // Words move to the next line whole; a word longer than the line is broken.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        if (ellipsis && boxHeight > 0) {
            // With a positive height pango keeps the lines that fit and ends the last in "…".
            pango_layout_set_height(layout, pango_units_from_double(boxHeight));
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        }
    } else if (limitedWidth && ellipsis) {
        // Height -1 with ellipsizing: every paragraph is one line, ended in "…" if too long.
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }

    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(layout, &ink, &logical);
    entry.ink = extentsOf(ink);
    entry.logical = extentsOf(logical);
}

} // namespace vantor::platform
