#pragma once
// The parts of a frame that differ from what the window shows: a few rectangles of device pixels,
// each cut to the frame. Rectangles that overlap or touch are merged; past kMaxDamageRects the
// set collapses to its bounding box, so composing and sending it never costs much more than the
// changed pixels.
//
// Plain data, UI thread only; a fixed array, so marking damage never allocates.

#include "platform/canvas.h"

#include <array>
#include <span>

namespace vantor::editor {

inline constexpr int kMaxDamageRects = 16;

class FrameDamage {
public:
    // Empty, for a frame of this size.
    void reset(int frameWidth, int frameHeight);
    void add(const platform::PixelRect& area);
    void addWholeFrame();

    bool empty() const { return count == 0; }
    bool wholeFrame() const;
    std::span<const platform::PixelRect> rects() const { return {list.data(), count}; }
    // Pixels covered; the rectangles never overlap after merging, so this is their sum.
    long pixelCount() const;

private:
    std::array<platform::PixelRect, kMaxDamageRects> list{};
    std::size_t count = 0;
    int width = 0;
    int height = 0;
};

} // namespace vantor::editor
