#pragma once
// What both canvas forms take as drawable and how they round it: the checks on a call's numbers,
// the slack of a device edge computed through a scale, and the filter rule for scaled images.

#include <cmath>

namespace vantor::platform::canvas_limits {

// Reductions beyond this factor are one-off renders (a supersampled knob body); they get the
// costliest filter. Smaller scalings happen every frame and get bilinear-class filtering.
inline constexpr double kOneOffReduction = 2.0;
// Device coordinates computed through a scale are a hair off whole numbers; an edge this close
// to a pixel centre counts as on it.
inline constexpr double kEdgeSlack = 1e-4;
// Keeps pixel boxes of absurd rectangles within int range.
inline constexpr double kFarthestPixel = 1 << 24;

inline bool finite(double a, double b, double c, double d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// A box with room in it: both sides positive and finite.
inline bool usableBox(float w, float h) {
    return w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h);
}

} // namespace vantor::platform::canvas_limits
