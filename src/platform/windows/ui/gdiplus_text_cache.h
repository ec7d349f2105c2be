#pragma once
// The GDI+ state behind a TextCache: the fonts in use (each looked up once per FontSpec, with its
// fallback), the string formats, and the texts as they are drawn, cut and ended in an ellipsis
// where their box asks for it, with their measured extents. Cutting a text to fit takes a dozen
// measurements; a frame draws the same hundred or so texts again and again, so a hit must cost no
// more than a hash and a compare.
//
// Texts are measured on a graphics of the cache's own with no transform, so a measurement is the
// same at every canvas scale (text drawn at another scale is hinted a little differently there).

#include "platform/canvas.h"
#include "platform/shared/ui/text_layout_key.h"
#include "platform/windows/ui/gdiplus_api.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantor::platform::windows {

struct PreparedText {
    TextLayoutSource source;
    std::wstring shown;          // what is drawn: the text, cut where its box asks for it
    float width = 0, height = 0; // its measured extent in drawing units
};

class GdiplusTextState {
public:
    // Far more than a frame shows; past this the editor is producing new value texts while
    // dragging, and old ones are of no further use.
    static constexpr size_t kMaxTexts = 512;
    static constexpr size_t kMaxFonts = 64;

    // Null when GDI+ is not available.
    static GdiplusTextState* create();
    ~GdiplusTextState();
    GdiplusTextState(const GdiplusTextState&) = delete;
    GdiplusTextState& operator=(const GdiplusTextState&) = delete;

    // The font of `font`: the named family, else the generic monospace or sans-serif family,
    // else the generic sans-serif one. Null when none can be made.
    Gdiplus::GpFont* fontFor(const FontSpec& font);
    // The format a text is drawn with in a box whose sides are limited or not.
    Gdiplus::GpStringFormat* drawingFormat(const TextFormat& format, bool limitedWidth,
                                           bool limitedHeight);
    // `text` ready to draw in a box of the given size (a side <= 0: no limit on that axis); null
    // when it cannot be measured. Stays valid until the next call.
    const PreparedText* prepare(std::string_view text, const FontSpec& font,
                                const TextFormat& format, float boxWidth, float boxHeight);

private:
    struct CachedFont {
        std::string family;
        float size = 0;
        bool bold = false;
        bool monospace = false;
        Gdiplus::GpFont* font = nullptr;
    };
    struct Extent {
        bool measured = false;
        float width = 0, height = 0;
    };

    GdiplusTextState() = default;
    // The extent of `text` on one line, or wrapped at `wrapWidth` when that is positive.
    Extent measure(const std::wstring& text, Gdiplus::GpFont* font, float wrapWidth);
    // False when the text cannot be measured.
    bool build(PreparedText& entry, std::string_view text, Gdiplus::GpFont* font,
               const TextFormat& format, float boxWidth, float boxHeight);
    void clearTexts();
    void clearFonts();

    uint32_t measuringPixel = 0;
    Gdiplus::GpBitmap* measuringImage = nullptr;
    Gdiplus::GpGraphics* measuring = nullptr;
    Gdiplus::GpStringFormat* oneLine = nullptr; // measuring formats
    Gdiplus::GpStringFormat* wrapped = nullptr;
    std::array<Gdiplus::GpStringFormat*, 64> formats{};
    std::vector<CachedFont> fonts;
    std::unordered_map<uint64_t, PreparedText> texts;
};

} // namespace vantor::platform::windows
