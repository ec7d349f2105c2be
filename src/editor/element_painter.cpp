#include "editor/element_painter.h"

#include <cmath>

namespace vantor::editor {

ElementPainter::ElementPainter(platform::Canvas& frame, RetainedElements& retained)
    : canvas(frame), elements(retained) {}

ElementPainter::ElementPainter(platform::Canvas& frame, RetainedElements& retained,
                               platform::TextCache& textCache, float sx, float sy)
    : canvas(frame), elements(retained), text(&textCache), scaleX(sx), scaleY(sy) {}

ElementKey& ElementPainter::nextKey() {
    key.clear();
    // The scale is part of every drawing.
    key.add(scaleX).add(scaleY);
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
    // Grown outwards to whole pixels, so nothing inside the bounds is cut.
    const int left = static_cast<int>(std::floor(bounds.x * scaleX));
    const int top = static_cast<int>(std::floor(bounds.y * scaleY));
    const int right = static_cast<int>(std::ceil((bounds.x + bounds.w) * scaleX));
    const int bottom = static_cast<int>(std::ceil((bounds.y + bounds.h) * scaleY));
    return {left, top, right - left, bottom - top};
}

void ElementPainter::aimAt(platform::Canvas& imageCanvas, const PixelRect& area) const {
    imageCanvas.setTransform(scaleX, scaleY, static_cast<float>(-area.x),
                             static_cast<float>(-area.y));
}

} // namespace vantor::editor
