#include "editor/knob_body_cache.h"

#include "editor/knob_drawing.h"

#include <algorithm>
#include <cmath>

namespace vantor::editor {

int KnobBodyCache::keyFor(float radius) {
    if (!(radius == radius)) {
        return kKnobBodyMinKey;
    }
    const float clamped = std::clamp(radius, static_cast<float>(kKnobBodyMinKey),
                                     static_cast<float>(kKnobBodyMaxKey));
    return static_cast<int>(std::lround(clamped));
}

const platform::Surface* KnobBodyCache::body(float radius) {
    const int key = keyFor(radius);
    platform::Surface& slot = bodies[static_cast<size_t>(key - kKnobBodyMinKey)];
    if (slot.empty() && !renderKnobBody(key, slot, bodyDensity)) {
        return nullptr;
    }
    return &slot;
}

void KnobBodyCache::clear() {
    for (platform::Surface& body : bodies) {
        body.release();
    }
}

void KnobBodyCache::setDensity(float pixelsPerUnit) {
    if (pixelsPerUnit > 0.0f && pixelsPerUnit != bodyDensity) {
        clear();
        bodyDensity = pixelsPerUnit;
    }
}

int KnobBodyCache::size() const {
    return static_cast<int>(std::count_if(bodies.begin(), bodies.end(),
                                          [](const platform::Surface& b) { return !b.empty(); }));
}

} // namespace vantor::editor
