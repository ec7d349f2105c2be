#pragma once
// Puts the editor's elements into the frame: each either drawn straight into it, or through its
// retained image, redrawn only when its key changes. Both ways give the same picture (blending
// an element's image instead of its shapes one by one differs by a level or two at most), and
// an element is drawn the same way in both, by one drawing function.
//
// A retained element is drawn at the frame's scale into a transparent image whose corner sits
// on a whole device pixel, so its edges fall on the same pixels as in the frame; `bounds` must
// hold all of its ink.

#include "editor/layout.h"
#include "editor/retained_elements.h"
#include "platform/canvas.h"

namespace vantor::editor {

class ElementPainter {
public:
    // Everything straight into the frame; `elements` stay untouched.
    ElementPainter(platform::Canvas& frame, RetainedElements& elements);
    // Elements through their images, drawn `scaleX` x `scaleY` device pixels per editor unit.
    ElementPainter(platform::Canvas& frame, RetainedElements& elements, platform::TextCache& text,
                   float scaleX, float scaleY);
    ElementPainter(const ElementPainter&) = delete;
    ElementPainter& operator=(const ElementPainter&) = delete;

    platform::Canvas& frame() { return canvas; }
    RetainedElements& images() { return elements; }

    // The key of the next element, emptied; fill it with everything the element's drawing reads.
    ElementKey& nextKey();

    // Draws one element with `draw(platform::Canvas&)` in editor units, described by nextKey().
    template <typename Draw> void element(RetainedImage& image, const RectF& bounds, Draw&& draw) {
        if (text == nullptr) {
            draw(canvas);
            return;
        }
        switch (image.prepare(key, pixelArea(bounds))) {
        case RetainedImage::Readiness::Current:
            break;
        case RetainedImage::Readiness::NeedsDrawing: {
            platform::Canvas imageCanvas(image.surface(), *text);
            aimAt(imageCanvas, image.area());
            draw(imageCanvas);
            if (imageCanvas.failed()) {
                image.forget();
                draw(canvas);
                return;
            }
            break;
        }
        case RetainedImage::Readiness::Unavailable:
            draw(canvas);
            return;
        }
        image.drawInto(canvas);
    }

private:
    PixelRect pixelArea(const RectF& bounds) const;
    void aimAt(platform::Canvas& imageCanvas, const PixelRect& area) const;

    platform::Canvas& canvas;
    RetainedElements& elements;
    platform::TextCache* text = nullptr; // null while drawing straight into the frame
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    ElementKey key;
};

} // namespace vantor::editor
