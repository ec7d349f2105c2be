#include "editor/element_painter.h"

#include <cmath>

namespace vantor::editor {

ElementPainter::ElementPainter(platform::Canvas& frame, RetainedElements& retained)
    : canvas(frame), elements(retained) {}

ElementPainter::ElementPainter(platform::Canvas& frame, RetainedElements& retained,
                               platform::TextCache& textCache, const UnitMapping& unitMapping)
    : canvas(frame), elements(retained), text(&textCache), mapping(unitMapping) {}

ElementKey& ElementPainter::nextKey() {
    key.clear();
    // The mapping is part of every drawing.
    key.add(mapping.scaleX).add(mapping.scaleY).add(mapping.offset);
    return key;
}

bool ElementPainter::takes(const void* identity, const PixelRect& area) {
    if (survey != nullptr) {
        survey->record(identity, area, key);
        return false;
    }
    if (!limited) {
        return true;
    }
    return area.w > 0 && area.h > 0 &&
           (area.x < limit.x + limit.w && limit.x < area.x + area.w && area.y < limit.y + limit.h &&
            limit.y < area.y + area.h);
}

PixelRect ElementPainter::pixelArea(const RectF& bounds) const {
    // Every pixel the bounds touch, so nothing inside them is cut. Pixel centres lie on whole
    // coordinates: pixel i covers [i - 0.5, i + 0.5], and an edge on a whole coordinate half-covers
    // the pixel beyond it.
    const auto first = [](float edge) {
        return static_cast<int>(std::floor(edge + 0.5f));
    };
    const auto end = [](float edge) {
        return static_cast<int>(std::floor(edge + 0.5f)) + 1;
    };
    const int left = first(bounds.x * mapping.scaleX + mapping.offset);
    const int top = first(bounds.y * mapping.scaleY + mapping.offset);
    const int right = end((bounds.x + bounds.w) * mapping.scaleX + mapping.offset);
    const int bottom = end((bounds.y + bounds.h) * mapping.scaleY + mapping.offset);
    return {left, top, right - left, bottom - top};
}

void ElementPainter::aimAt(platform::Canvas& imageCanvas, const PixelRect& area) const {
    imageCanvas.setTransform(mapping.scaleX, mapping.scaleY,
                             mapping.offset - static_cast<float>(area.x),
                             mapping.offset - static_cast<float>(area.y));
}

} // namespace vantor::editor
