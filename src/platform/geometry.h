#pragma once
// The two rectangle types every window's layout speaks. IntRect: whole units by their edges,
// for layout and hit tests (a point is inside when left <= x < right and top <= y < bottom).
// RectF: drawing units by origin and size, for what is drawn in fractions (panels, wells, the
// bounds of retained elements). Plain values.

namespace vantor::platform {

struct IntRect {
    int left, top, right, bottom;

    // The rectangle at (x, y) of the given size.
    static constexpr IntRect ofSize(int x, int y, int width, int height) {
        return {x, y, x + width, y + height};
    }
    constexpr bool contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
};

struct RectF {
    float x, y, w, h;
};

} // namespace vantor::platform
