#pragma once
// An element's drawing kept as an image in device pixels and blended over each frame, redrawn
// only when something it shows has changed. Most of the editor's controls change only when the
// user or the host changes a parameter or the editor state, while a frame is drawn 40 times a
// second; blending a finished image costs a fraction of drawing its curves and texts again.
//
// What an image shows is told by an ElementKey: every input of the drawing, written out in full
// (not hashed), so an image is reused only when its drawing would come out the same.

#include "platform/canvas.h"

#include <string>
#include <string_view>

namespace vantor::editor {

class ElementKey {
public:
    void clear() { bytes.clear(); }
    // Values are kept bit for bit: a float that compares equal but differs in sign (0 and -0)
    // still counts as a change, and a NaN matches itself.
    ElementKey& add(float value);
    ElementKey& add(int value);
    ElementKey& add(bool value);
    ElementKey& add(std::string_view text); // with its length, so neighbouring texts stay apart
    // A literal or character array would otherwise be taken as a bool.
    ElementKey& add(const char* text) { return add(std::string_view(text)); }

    bool operator==(const ElementKey& other) const = default;

private:
    std::string bytes;
};

using platform::PixelRect;

class RetainedImage {
public:
    enum class Readiness {
        Current,      // shows `key` in `area` already
        NeedsDrawing, // cleared and sized for `area`, now holding `key`: draw into surface()
        Unavailable,  // no image can be made; draw straight into the frame
    };
    Readiness prepare(const ElementKey& key, const PixelRect& area);
    // The drawing did not succeed: the next prepare starts over.
    void forget() { current = false; }

    platform::Surface& surface() { return image; }
    const PixelRect& area() const { return shownArea; }
    // Blends the image over the frame at its area.
    void drawInto(platform::Canvas& frame) const;

    bool held() const { return !image.empty(); }
    void release();

private:
    platform::Surface image;
    ElementKey shownKey;
    PixelRect shownArea;
    bool current = false;
};

} // namespace vantor::editor
