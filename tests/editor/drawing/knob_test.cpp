// Knobs: the value arc, the pointer and the cached bodies.

#include "editor/knob_drawing.h"
#include "frame_fixture.h"

#include <cmath>
#include <numbers>

namespace vantor::editor::testing {
namespace {

const KnobSpec& knobWithLabel(std::string_view label) {
    for (const KnobSpec& knob : knobTable()) {
        if (knob.label == label) {
            return knob;
        }
    }
    ADD_FAILURE() << "no knob " << label;
    return knobTable().front();
}

bool reddish(Argb c) {
    return channel(c, 16) > 0xA0 && channel(c, 8) < 0x90;
}
bool whitish(Argb c) {
    return channel(c, 16) > 0xB0 && channel(c, 8) > 0xB0 && channel(c, 0) > 0xB0;
}

class KnobTest : public FrameTest {
protected:
    // The pixel on the knob's arc circle at `degrees` (clockwise from +x).
    Argb atAngle(const KnobSpec& knob, float radius, float degrees) const {
        const float a = degrees * std::numbers::pi_v<float> / 180;
        return pixel(static_cast<int>(std::floor(knob.cx + radius * std::cos(a))),
                     static_cast<int>(std::floor(knob.cy + radius * std::sin(a))));
    }
};

TEST_F(KnobTest, ValueArcAppearsOnlyBeyondOneDegree) {
    struct Case {
        const char* label;
        float value;
        float probeDeg; // a point the arc covers when drawn
        bool arc;
    };
    const Case cases[] = {
        {"DRIVE", 0.0f, 150, false},    // uncentred at 0: no sweep
        {"DRIVE", 0.5f, 200, true},     // 135 degrees from the lower left
        {"BIAS", 0.5f, 270.5f, false},  // centred at the centre: no sweep
        {"BIAS", 0.504f, 270.5f, true}, // 1.08 degrees clockwise from the top
        {"BIAS", 0.0f, 200, true},      // centred at 0: back to the lower left
        {"BIAS", 1.0f, 340, true},      // centred at 1: on to the lower right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.value));
        const KnobSpec& knob = knobWithLabel(c.label);
        setParameter(knob.param, c.value);
        compose();
        const Argb onArc = atAngle(knob, knob.radius - 1.5f, c.probeDeg);
        EXPECT_EQ(reddish(onArc), c.arc) << hex(onArc) << "; frame: " << savePng("knob");
    }
}

TEST_F(KnobTest, PointerRestsOnTheEndTicks) {
    for (const char* label : {"MIX", "LEVEL"}) { // one uncentred, one centred
        const KnobSpec& knob = knobWithLabel(label);
        for (const float value : {0.0f, 1.0f}) {
            SCOPED_TRACE(std::string(label) + " " + std::to_string(value));
            setParameter(knob.param, value);
            compose();
            const float lowerLeft = 135;
            const float lowerRight = 405;
            const float mid = 0.45f * knob.radius;
            EXPECT_EQ(whitish(atAngle(knob, mid, lowerLeft)), value == 0.0f);
            EXPECT_EQ(whitish(atAngle(knob, mid, lowerRight)), value == 1.0f);
        }
    }
}

TEST(KnobBodyCacheTest, OneBodyPerClampedRadius) {
    EXPECT_EQ(KnobBodyCache::keyFor(5), 10);
    EXPECT_EQ(KnobBodyCache::keyFor(22.4f), 22);
    EXPECT_EQ(KnobBodyCache::keyFor(22.6f), 23);
    EXPECT_EQ(KnobBodyCache::keyFor(500), 72);

    KnobBodyCache cache;
    const platform::Surface* body = cache.body(22);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->width(), 56);
    EXPECT_EQ(body->height(), 56);
    EXPECT_EQ(cache.body(21.8f), body);
    EXPECT_EQ(cache.size(), 1);
    // A dark opaque disc centred in a transparent square.
    EXPECT_EQ(body->pixel(28, 28) >> 24, 0xFFu);
    EXPECT_LT(body->pixel(28, 28) & 0xFFu, 0x30u);
    EXPECT_EQ(body->pixel(0, 0), 0u);
    EXPECT_EQ(cache.body(5)->width(), 32);
    EXPECT_EQ(cache.size(), 2);
    cache.clear();
    EXPECT_EQ(cache.size(), 0);
}

} // namespace
} // namespace vantor::editor::testing
