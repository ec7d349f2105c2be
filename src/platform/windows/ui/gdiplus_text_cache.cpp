// GDI+ state of a TextCache: the measuring graphics, fonts with their fallback, string formats,
// and texts cut to their boxes.
//
// Cutting is done here by measuring rather than by GDI+'s own trimming, which does not end lines
// in an ellipsis the same way everywhere (and not at all on some systems' GDI+).
#include "platform/windows/ui/gdiplus_text_cache.h"

#include "platform/windows/ui/gdiplus_session.h"
#include "platform/windows/wide_text.h"

#include <cwctype>
#include <new>

namespace vantor::platform::windows {

namespace {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

constexpr wchar_t kEllipsis[] = L"\u2026";
// A layout side GDI+ never reaches: "no limit" without relying on how it reads a side of zero.
constexpr REAL kUnlimited = 1.0e6f;
// Measured extents are rounded floats; a text this close to its box still fits it.
constexpr float kFitSlack = 0.01f;

GpFontFamily* familyNamed(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    const std::wstring wide = widen(name);
    GpFontFamily* family = nullptr;
    if (wide.empty() || GdipCreateFontFamilyFromName(wide.c_str(), nullptr, &family) != Ok) {
        return nullptr;
    }
    return family;
}

GpFontFamily* genericFamily(bool monospace) {
    GpFontFamily* family = nullptr;
    const GpStatus status = monospace ? GdipGetGenericFontFamilyMonospace(&family)
                                      : GdipGetGenericFontFamilySansSerif(&family);
    return status == Ok ? family : nullptr;
}

// A font of `family` (which is deleted), or null.
GpFont* fontOfFamily(GpFontFamily* family, const FontSpec& fontSpec) {
    if (family == nullptr) {
        return nullptr;
    }
    GpFont* font = nullptr;
    if (GdipCreateFont(family, fontSpec.size, fontSpec.bold ? FontStyleBold : FontStyleRegular, UnitPixel,
                       &font) != Ok) {
        font = nullptr;
    }
    GdipDeleteFontFamily(family); // the font keeps what it needs
    return font;
}

GpStringFormat* newFormat(StringAlignment horizontal, StringAlignment vertical, INT flags) {
    // The typographic format: no padding around the text, which would move every text off the
    // point or edge it is aligned to.
    GpStringFormat* typographic = nullptr;
    GpStringFormat* format = nullptr;
    if (GdipStringFormatGetGenericTypographic(&typographic) != Ok ||
        GdipCloneStringFormat(typographic, &format) != Ok) {
        return nullptr;
    }
    GdipSetStringFormatFlags(format, flags | StringFormatFlagsMeasureTrailingSpaces);
    GdipSetStringFormatAlign(format, horizontal);
    GdipSetStringFormatLineAlign(format, vertical);
    GdipSetStringFormatTrimming(format, StringTrimmingNone);
    return format;
}

StringAlignment alignmentOf(TextAlign align) {
    switch (align) {
    case TextAlign::Centre:
        return StringAlignmentCenter;
    case TextAlign::Far:
        return StringAlignmentFar;
    case TextAlign::Near:
        break;
    }
    return StringAlignmentNear;
}

bool startsCharacter(const std::wstring& text, size_t at) {
    return at >= text.size() || !IS_LOW_SURROGATE(text[at]);
}

// The lengths a text may be cut to, shortest first: after any character, or after a word.
std::vector<size_t> cutPositions(const std::wstring& text, bool atWords) {
    std::vector<size_t> cuts;
    for (size_t length = 1; length < text.size(); ++length) {
        const bool wordEnds = std::iswspace(text[length]) && !std::iswspace(text[length - 1]);
        if (startsCharacter(text, length) && (!atWords || wordEnds)) {
            cuts.push_back(length);
        }
    }
    if (atWords && cuts.empty()) {
        return cutPositions(text, false); // one long word is cut at a character
    }
    return cuts;
}

std::wstring withEllipsis(const std::wstring& text, size_t length) {
    while (length > 0 && std::iswspace(text[length - 1])) {
        --length;
    }
    return text.substr(0, length) + kEllipsis;
}

// The longest cut of `text` (with its ellipsis) that `fits`; the ellipsis alone if none does.
template <typename Fits>
std::wstring ellipsized(const std::wstring& text, bool atWords, Fits&& fits) {
    const std::vector<size_t> cuts = cutPositions(text, atWords);
    size_t low = 0; // cuts[0 .. low) fit
    size_t high = cuts.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (fits(withEllipsis(text, cuts[middle]))) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low == 0 ? std::wstring(kEllipsis) : withEllipsis(text, cuts[low - 1]);
}

} // namespace

GdiplusTextState* GdiplusTextState::create() {
    if (!gdiplusReady()) {
        return nullptr;
    }
    auto* state = new (std::nothrow) GdiplusTextState;
    if (state == nullptr) {
        return nullptr;
    }
    auto* pixel = reinterpret_cast<BYTE*>(&state->measuringPixel);
    if (GdipCreateBitmapFromScan0(1, 1, 4, PixelFormat32bppPARGB, pixel, &state->measuringImage) !=
            Ok ||
        GdipGetImageGraphicsContext(state->measuringImage, &state->measuring) != Ok) {
        delete state;
        return nullptr;
    }
    // Measured as the canvas draws: pixel units, anti-aliased grid-fitted glyphs.
    GdipSetPageUnit(state->measuring, UnitPixel);
    GdipSetTextRenderingHint(state->measuring, TextRenderingHintAntiAliasGridFit);
    state->oneLine = newFormat(StringAlignmentNear, StringAlignmentNear,
                               StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    state->wrapped = newFormat(StringAlignmentNear, StringAlignmentNear, StringFormatFlagsNoClip);
    if (state->oneLine == nullptr || state->wrapped == nullptr) {
        delete state;
        return nullptr;
    }
    return state;
}

GdiplusTextState::~GdiplusTextState() {
    clearTexts();
    clearFonts();
    for (GpStringFormat* format : formats) {
        if (format != nullptr) {
            GdipDeleteStringFormat(format);
        }
    }
    for (GpStringFormat* format : {oneLine, wrapped}) {
        if (format != nullptr) {
            GdipDeleteStringFormat(format);
        }
    }
    if (measuring != nullptr) {
        GdipDeleteGraphics(measuring);
    }
    if (measuringImage != nullptr) {
        GdipDisposeImage(measuringImage);
    }
}

void GdiplusTextState::clearTexts() {
    texts.clear();
}

void GdiplusTextState::clearFonts() {
    for (CachedFont& cached : fonts) {
        GdipDeleteFont(cached.font);
    }
    fonts.clear();
}

GpFont* GdiplusTextState::fontFor(const FontSpec& fontSpec) {
    const std::string_view family = familyOf(fontSpec);
    for (const CachedFont& cached : fonts) {
        if (cached.size == fontSpec.size && cached.bold == fontSpec.bold &&
            cached.monospace == fontSpec.monospace && cached.family == family) {
            return cached.font;
        }
    }
    // Every lookup is checked: a family that is not installed (Segoe UI and Consolas are missing
    // from older systems and from Wine) falls through to the next.
    GpFont* font = fontOfFamily(familyNamed(family), fontSpec);
    if (font == nullptr) {
        font = fontOfFamily(genericFamily(fontSpec.monospace), fontSpec);
    }
    if (font == nullptr && fontSpec.monospace) {
        font = fontOfFamily(genericFamily(false), fontSpec);
    }
    if (font == nullptr) {
        return nullptr;
    }
    if (fonts.size() >= kMaxFonts) {
        clearFonts(); // prepared texts hold no font, only what was measured with one
    }
    try {
        fonts.push_back({std::string(family), fontSpec.size, fontSpec.bold, fontSpec.monospace, font});
    } catch (...) {
        GdipDeleteFont(font);
        return nullptr;
    }
    return font;
}

GpStringFormat* GdiplusTextState::drawingFormat(const TextFormat& format, bool limitedWidth,
                                                bool limitedHeight) {
    const bool wraps = limitedWidth && !format.noWrap;
    // In a box the text is clipped to it; at a point it is placed by its measured extent and
    // must not be clipped to that.
    const bool clips = limitedWidth && limitedHeight;
    const size_t index = static_cast<size_t>(format.horizontal) |
                         static_cast<size_t>(format.vertical) << 2 |
                         static_cast<size_t>(wraps) << 4 | static_cast<size_t>(clips) << 5;
    if (index >= formats.size()) {
        return nullptr;
    }
    if (formats[index] == nullptr) {
        INT flags = wraps ? 0 : StringFormatFlagsNoWrap;
        if (!clips) {
            flags |= StringFormatFlagsNoClip;
        } else if (wraps) {
            flags |= StringFormatFlagsLineLimit; // only whole lines in a box of limited height
        }
        formats[index] =
            newFormat(alignmentOf(format.horizontal), alignmentOf(format.vertical), flags);
    }
    return formats[index];
}

GdiplusTextState::Extent GdiplusTextState::measure(const std::wstring& text, GpFont* font,
                                                   float wrapWidth) {
    const bool wraps = wrapWidth > 0;
    const RectF layout{0, 0, wraps ? wrapWidth : kUnlimited, kUnlimited};
    RectF box{};
    if (GdipMeasureString(measuring, text.c_str(), static_cast<INT>(text.size()), font, &layout,
                          wraps ? wrapped : oneLine, &box, nullptr, nullptr) != Ok) {
        return {};
    }
    return {true, box.Width, box.Height};
}

bool GdiplusTextState::build(PreparedText& entry, std::string_view text, GpFont* font,
                             const TextFormat& format, float boxWidth, float boxHeight) {
    std::wstring shown = widenForDisplay(text);
    const bool wraps = boxWidth > 0 && !format.noWrap;
    const float wrapWidth = wraps ? boxWidth : 0.0f;
    const bool ellipsis = format.trim != TextTrim::Character;
    const bool atWords = format.trim == TextTrim::EllipsisWord;
    if (ellipsis && !wraps && boxWidth > 0) {
        const auto fits = [&](const std::wstring& candidate) {
            const Extent extent = measure(candidate, font, 0.0f);
            return extent.measured && extent.width <= boxWidth + kFitSlack;
        };
        if (!fits(shown)) {
            shown = ellipsized(shown, atWords, fits);
        }
    } else if (ellipsis && wraps && boxHeight > 0) {
        // The lines that fit the box's height, the last one ended in an ellipsis.
        const auto fits = [&](const std::wstring& candidate) {
            const Extent extent = measure(candidate, font, wrapWidth);
            return extent.measured && extent.height <= boxHeight + kFitSlack;
        };
        if (!fits(shown)) {
            shown = ellipsized(shown, atWords, fits);
        }
    }
    const Extent extent = measure(shown, font, wrapWidth);
    entry.shown = std::move(shown);
    entry.width = extent.width;
    entry.height = extent.height;
    return extent.measured;
}

const PreparedText* GdiplusTextState::prepare(std::string_view text, const FontSpec& font,
                                              const TextFormat& format, float boxWidth,
                                              float boxHeight) {
    GpFont* made = fontFor(font);
    if (made == nullptr) {
        return nullptr;
    }
    const uint64_t key = textLayoutKey(text, font, format, boxWidth, boxHeight);
    try {
        auto found = texts.find(key);
        if (found != texts.end()) {
            if (found->second.source.matches(text, font, format, boxWidth, boxHeight)) {
                return &found->second;
            }
            // A different text with the same hash: its slot is rebuilt below.
        } else {
            if (texts.size() >= kMaxTexts) {
                clearTexts();
            }
            found = texts.try_emplace(key).first;
        }
        PreparedText& entry = found->second;
        entry.source.assign(text, font, format, boxWidth, boxHeight);
        if (!build(entry, text, made, format, boxWidth, boxHeight)) {
            texts.erase(found);
            return nullptr;
        }
        return &entry;
    } catch (...) {
        texts.erase(key); // out of memory: forget the slot rather than keep a half-made entry
        return nullptr;
    }
}

} // namespace vantor::platform::windows
