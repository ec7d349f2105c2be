#pragma once
// The pango state behind a TextCache: one font map and context for the editor's life, the font
// descriptions in use, and finished layouts keyed by everything that shapes them (text, font,
// format, box size). Shaping a text is the costly step of drawing it; a frame draws the same
// hundred or so texts again and again, so a hit must cost no more than a hash and a compare.
//
// Layouts are made with an identity context matrix and hint metrics off, so a layout is the same
// at every canvas scale and may be drawn through any transform.

#include "platform/canvas.h"
#include "platform/shared/ui/text_layout_key.h"

#include <cstdint>
#include <pango/pangocairo.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantor::platform {

// Extents in drawing units, relative to the layout's top-left corner.
struct TextExtents {
    float x = 0, y = 0, width = 0, height = 0;
};

struct CachedTextLayout {
    PangoLayout* layout = nullptr;
    TextExtents logical;
    TextExtents ink;

    TextLayoutSource source; // what the layout was made from
};

class PangoTextState {
public:
    // Hundreds of distinct texts are far more than a frame shows; past this the editor is
    // producing new value texts while dragging, and old ones are of no further use.
    static constexpr size_t kMaxLayouts = 512;
    static constexpr size_t kMaxFonts = 64;

    // Null when pango cannot give a context.
    static PangoTextState* create();
    ~PangoTextState();
    PangoTextState(const PangoTextState&) = delete;
    PangoTextState& operator=(const PangoTextState&) = delete;

    // The layout for `text` in a box of the given size (a side <= 0: no limit on that axis);
    // null when it cannot be made. Stays valid until the next call.
    const CachedTextLayout* layoutFor(std::string_view text, const FontSpec& font,
                                      const TextFormat& format, float boxWidth, float boxHeight);
    size_t layoutCount() const { return layouts.size(); }

private:
    struct CachedFont {
        std::string family;
        float size = 0;
        bool bold = false;
        bool monospace = false;
        PangoFontDescription* description = nullptr;
    };

    PangoTextState() = default;
    const PangoFontDescription* fontFor(const FontSpec& font);
    void build(CachedTextLayout& entry, std::string_view text, const FontSpec& font,
               const TextFormat& format, float boxWidth, float boxHeight);
    void clearLayouts();
    void clearFonts();

    PangoFontMap* fontMap = nullptr;
    PangoContext* context = nullptr;
    std::vector<CachedFont> fonts;
    std::unordered_map<uint64_t, CachedTextLayout> layouts;
};

} // namespace vantor::platform
