#pragma once
// Puts the editor's elements into the frame: each either drawn straight into it, or through its
// retained image, redrawn only when its key changes. Both ways give the same picture (blending
// an element's image instead of its shapes one by one differs by a level or two at most), and
// an element is drawn the same way in both, by one drawing function.
//
// A retained element is drawn at the frame's unit mapping into a transparent image whose corner
// sits on a whole device pixel, so its edges fall on the same pixels as in the frame; `bounds` must
// hold all of its ink. A live element (one that moves with the audio, or an overlay) is drawn
// straight into the frame every time; its bounds must hold its ink as well.
//
// For a frame redrawn only where it changed, the same drawing code runs twice: a survey, which
// records every element's area and key in the ledger and draws nothing, and then, for each
// damaged rectangle, a pass limited to it that draws only the elements meeting it (through a
// canvas confined to the rectangle).

#include "editor/display_scale.h"
#include "editor/element_ledger.h"
#include "editor/layout.h"
#include "editor/retained_elements.h"
#include "platform/canvas.h"

namespace vantor::editor {

class ElementPainter {
public:
    // Everything straight into the frame; `elements` stay untouched.
    ElementPainter(platform::Canvas& frame, RetainedElements& elements);
    // Elements through their images, units put on the frame's pixels by `mapping`.
    ElementPainter(platform::Canvas& frame, RetainedElements& elements, platform::TextCache& text,
                   const UnitMapping& mapping);
    ElementPainter(const ElementPainter&) = delete;
    ElementPainter& operator=(const ElementPainter&) = delete;

    // From now on records each element in `ledger` instead of drawing it.
    void surveyInto(ElementLedger& ledger) { survey = &ledger; }
    // From now on draws only the elements whose area meets `area`.
    void limitTo(const PixelRect& area) {
        limit = area;
        limited = true;
    }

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
        const PixelRect area = pixelArea(bounds);
        if (!takes(&image, area)) {
            return;
        }
        switch (image.prepare(key, area)) {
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

    // Draws one live element straight into the frame, described by nextKey(); `name` (a literal)
    // tells it from the others. Empty bounds for an element that shows nothing now.
    template <typename Draw> void live(const char* name, const RectF& bounds, Draw&& draw) {
        if (text == nullptr || takes(name, pixelArea(bounds))) {
            draw(canvas);
        }
    }

private:
    // Whether this pass draws the element (a survey records it and draws nothing).
    bool takes(const void* identity, const PixelRect& area);
    PixelRect pixelArea(const RectF& bounds) const;
    void aimAt(platform::Canvas& imageCanvas, const PixelRect& area) const;

    platform::Canvas& canvas;
    RetainedElements& elements;
    platform::TextCache* text = nullptr; // null while drawing straight into the frame
    UnitMapping mapping;
    ElementKey key;
    ElementLedger* survey = nullptr;
    PixelRect limit;
    bool limited = false;
};

} // namespace vantor::editor
