#pragma once
// What every element of the last frame showed and where, in drawing order, and the one rule by
// which the next frame's damage follows from it:
//
//   damage = the old and the new area of every element whose key or area changed,
//            or the whole frame when there is no frame to build on (the first frame after
//            opening, a new window size, the compact toggle) or when the set of elements
//            itself changed (an overlay such as the preset browser, the engine menu or the
//            typed value opened or closed).
//
// An exposed window is shown again from the finished frame as it is, whole, without composing
// (editor_host.cpp).
//
// An element is known by an identity that stays the same from frame to frame (its retained
// image, or the name of a live element). UI thread only; the entries and their keys keep their
// storage from frame to frame.

#include "editor/frame_damage.h"
#include "editor/retained_image.h"

#include <vector>

namespace vantor::editor {

class ElementLedger {
public:
    // Starts recording the elements of a new frame.
    void beginFrame();
    void record(const void* identity, const PixelRect& area, const ElementKey& key);
    // The damage of the frame just recorded against the one before it (the rule above);
    // `nothingToBuildOn` when the frame buffer was made anew. The recorded frame becomes the one
    // to compare the next against.
    void endFrame(FrameDamage& damage, bool nothingToBuildOn);
    // No frame to compare with: the next one is damaged whole.
    void forget();

private:
    struct Entry {
        const void* identity = nullptr;
        PixelRect area;
        ElementKey key;
    };
    std::vector<Entry> previous;
    std::vector<Entry> current;
    std::size_t previousCount = 0;
    std::size_t currentCount = 0;
    bool hasPrevious = false;
};

} // namespace vantor::editor
