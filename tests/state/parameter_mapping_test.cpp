/*
 * Checks the conversions between normalized 0..1 parameter values and the quantities they stand
 * for: engine steps, crossover frequencies, gains in decibels and on/off switches. Fixed points
 * pin down each curve, and the engine and crossover pairs are also fed into each other to show
 * that the inverse undoes the forward mapping. Out-of-range input is expected to stop at the
 * nearest end.
 */
#include "model/parameter_mapping.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace vantor {
namespace {

// The step is x * count rounded down, then held within 0..count - 1: 0.9374 * 16 = 14.9984 gives
// 14, while 1.0 * 16 = 16 is pulled back to 15. NaN must land on step 0.
TEST(EngineIndex, StepsAndEdges) {
    struct Case {
        float x;
        int count;
        int expected;
    };
    const Case cases[] = {
        {1.0f, 16, 15},
        {0.9375f, 16, 15},
        {0.9374f, 16, 14},
        {0.0f, 16, 0},
        {-0.5f, 16, 0},
        {2.0f, 16, 15},
        {0.5f, 8, 4},
        {1.0f, 8, 7},
        {0.124f, 8, 0},
        {0.125f, 8, 1},
        {-0.0f, 16, 0},
        {std::numeric_limits<float>::quiet_NaN(), 16, 0},
        {std::numeric_limits<float>::infinity(), 16, 15},
        {-std::numeric_limits<float>::infinity(), 16, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model::engineIndex(c.x, c.count), c.expected)
            << "x=" << c.x << " count=" << c.count;
    }
}

TEST(EngineValue, CentresOfStepsAndRoundTrip) {
    EXPECT_EQ(model::engineValue(0), 0.03125f);
    EXPECT_EQ(model::engineValue(15), 0.96875f);
    EXPECT_EQ(model::engineValue(16), 0.96875f);
    EXPECT_EQ(model::engineValue(-1), 0.03125f);
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(model::engineIndex(model::engineValue(n), 16), n);
    }
}

// The frequency curve is logarithmic, low * (high / low)^x. For 140 Hz the inverse is ln(140 / 40)
// / ln(500 / 40) = 0.4960.
TEST(CrossoverMapping, EndsAndInitValues) {
    EXPECT_FLOAT_EQ(model::xover1Hz(0.0f), 40.0f);
    EXPECT_FLOAT_EQ(model::xover1Hz(1.0f), 500.0f);
    EXPECT_FLOAT_EQ(model::xover1Hz(-1.0f), 40.0f);
    EXPECT_FLOAT_EQ(model::xover2Hz(0.0f), 250.0f);
    EXPECT_FLOAT_EQ(model::xover2Hz(1.0f), 4000.0f);
    EXPECT_FLOAT_EQ(model::xover3Hz(0.0f), 1500.0f);
    EXPECT_NEAR(model::xover3Hz(1.0f), 14000.0f, 0.01f);
    EXPECT_EQ(model::xover1Normalized(30.0f), 0.0f);
    EXPECT_EQ(model::xover1Normalized(600.0f), 1.0f);
    EXPECT_NEAR(model::xover1Normalized(140.0f), 0.496001f, 5e-7f);
    EXPECT_NEAR(model::xover2Normalized(950.0f), 0.481500f, 5e-7f);
    EXPECT_NEAR(model::xover3Normalized(4500.0f), 0.491859f, 5e-7f);
}

TEST(CrossoverMapping, InverseStaysInRangeAndRoundTrips) {
    for (int i = 0; i <= 1000; ++i) {
        const float x = static_cast<float>(i) / 1000.0f;
        for (const float back : {model::xover1Normalized(model::xover1Hz(x)),
                                 model::xover2Normalized(model::xover2Hz(x)),
                                 model::xover3Normalized(model::xover3Hz(x))}) {
            // The range limits have no tolerance, unlike the round trip below: an inverse that
            // overshoots 1 by one rounding step fails.
            EXPECT_GE(back, 0.0f);
            EXPECT_LE(back, 1.0f);
            EXPECT_NEAR(back, x, 1e-5f);
        }
    }
    EXPECT_LE(model::xover3Normalized(1e9f), 1.0f);
}

// Input gain spans -18..+18 dB and output gain -18..+12 dB, so 0 dB sits at 18 / 36 = 0.5 on one
// and 18 / 30 = 0.6 on the other. Likewise -6 dB of output is 12 / 30 = 0.4.
TEST(GainMapping, DecibelPoints) {
    EXPECT_FLOAT_EQ(model::inGainDb(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(model::inGainDb(0.0f), -18.0f);
    EXPECT_FLOAT_EQ(model::inGainDb(1.0f), 18.0f);
    EXPECT_NEAR(model::outGainDb(0.6f), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(model::outGainDb(1.0f), 12.0f);
    EXPECT_FLOAT_EQ(model::outGainDb(0.0f), -18.0f);
    EXPECT_FLOAT_EQ(model::outGainNormalized(-6.0f), 0.4f);
    EXPECT_EQ(model::outGainNormalized(50.0f), 1.0f);
    EXPECT_EQ(model::inGainNormalized(-50.0f), 0.0f);
}

TEST(SwitchMapping, HalfIsOn) {
    EXPECT_TRUE(model::switchOn(0.5f));
    EXPECT_FALSE(model::switchOn(0.49999f));
    EXPECT_FALSE(model::switchOn(std::numeric_limits<float>::quiet_NaN()));
}

} // namespace
} // namespace vantor
