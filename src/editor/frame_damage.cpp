#include "editor/frame_damage.h"

#include <algorithm>

namespace vantor::editor {

using platform::PixelRect;

namespace {

// Overlapping or sharing an edge: one rectangle then serves both.
bool meet(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

PixelRect united(const PixelRect& a, const PixelRect& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w);
    const int bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

} // namespace

void FrameDamage::reset(int frameWidth, int frameHeight) {
    count = 0;
    width = std::max(frameWidth, 0);
    height = std::max(frameHeight, 0);
}

void FrameDamage::add(const PixelRect& area) {
    PixelRect merged = platform::cutToSize(area, width, height);
    if (merged.w <= 0) {
        return;
    }
    // A merged rectangle may now meet others that the new one did not: repeat until none does.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < count; ++i) {
            if (meet(list[i], merged)) {
                merged = united(list[i], merged);
                list[i] = list[--count];
                grew = true;
                break;
            }
        }
    }
    if (count == list.size()) {
        for (std::size_t i = 1; i < count; ++i) {
            list[0] = united(list[0], list[i]);
        }
        merged = united(list[0], merged);
        count = 0;
    }
    list[count++] = merged;
}

void FrameDamage::addWholeFrame() {
    count = 0;
    add({0, 0, width, height});
}

bool FrameDamage::wholeFrame() const {
    return count == 1 && list[0] == PixelRect{0, 0, width, height} && width > 0;
}

long FrameDamage::pixelCount() const {
    long pixels = 0;
    for (const PixelRect& r : rects()) {
        pixels += static_cast<long>(r.w) * r.h;
    }
    return pixels;
}

} // namespace vantor::editor
