#pragma once
// Pre-rendered knob bodies, one per radius (rounded and clamped to 10..72 units), at the display
// scale's pixels per unit, so that a large editor shows them as sharp as a small one. A body is
// rendered at four times its size on first use and reduced with a high-quality filter; it lives
// until the editor window closes or the density changes.

#include "platform/canvas.h"

#include <array>

namespace vantor::editor {

inline constexpr int kKnobBodyMinKey = 10;
inline constexpr int kKnobBodyMaxKey = 72;

class KnobBodyCache {
public:
    static int keyFor(float radius);
    // The body for `radius`, rendered first if missing; null when rendering failed (nothing is
    // stored then, and the next call tries again).
    const platform::Surface* body(float radius);
    void clear();
    int size() const; // bodies held

    // Pixels per unit of the bodies from now on; a change drops the bodies held.
    void setDensity(float pixelsPerUnit);
    float density() const { return bodyDensity; }

private:
    std::array<platform::Surface, kKnobBodyMaxKey - kKnobBodyMinKey + 1> bodies;
    float bodyDensity = 1.0f;
};

} // namespace vantor::editor
