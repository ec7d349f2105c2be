#include "model/engine_list.h"
#include "model/parameter_ids.h"
#include "model/parameter_mapping.h"
#include "state/display_value.h"
#include "state/factory_presets.h"
#include "state/parameter_table.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace vantor {
namespace {

using state::displayValue;
using state::exactDisplayValue;
using state::normalizedFromDisplay;

constexpr int kB2Drv = model::bandParameter(1, model::kSlotDrv);
constexpr int kB3Typ = model::bandParameter(2, model::kSlotTyp);
constexpr int kB4Wid = model::bandParameter(3, model::kSlotWid);
constexpr int kB1Bias = model::bandParameter(0, model::kSlotBias);
constexpr int kB1Lvl = model::bandParameter(0, model::kSlotLvl);
constexpr int kB1Mute = model::bandParameter(0, model::kSlotMute);

TEST(DisplayValue, RangesAndScalesFollowTheMappings) {
    struct Case {
        int id;
        float minimum, maximum;
        bool logarithmic;
    };
    const Case cases[] = {
        {model::kXOver1, 40.0f, 500.0f, true},
        {model::kXOver2, 250.0f, 4000.0f, true},
        {model::kXOver3, 1500.0f, 14000.0f, true},
        {model::kInGain, -18.0f, 18.0f, false},
        {model::kAllDrv, -100.0f, 100.0f, false},
        {model::kOversmp, 0.0f, 1.0f, false},
        {model::kMasterMix, 0.0f, 100.0f, false},
        {model::kOutput, -18.0f, 12.0f, false},
        {kB3Typ, 0.0f, 15.0f, false},
        {kB2Drv, 0.0f, 100.0f, false},
        {kB1Bias, -100.0f, 100.0f, false},
        {kB1Lvl, -18.0f, 12.0f, false},
        {kB4Wid, 0.0f, 200.0f, false},
        {kB1Mute, 0.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(state::parameterShortName(c.id));
        EXPECT_EQ(state::displayRange(c.id).minimum, c.minimum);
        EXPECT_EQ(state::displayRange(c.id).maximum, c.maximum);
        EXPECT_EQ(state::isLogarithmicDisplay(c.id), c.logarithmic);
        // The range ends are what the mapping gives at 0 and 1 (crossover 3 a hair below 14 kHz).
        EXPECT_NEAR(displayValue(c.id, 0.0f), c.minimum, 1e-6f * std::fabs(c.maximum));
        EXPECT_NEAR(displayValue(c.id, 1.0f), c.maximum, 1e-6f * std::fabs(c.maximum));
    }
}

TEST(DisplayValue, ValuesInDisplayUnits) {
    struct Case {
        int id;
        float x;
        float display;
    };
    const Case cases[] = {
        {model::kXOver2, 0.5f, 1000.0f},
        {model::kInGain, 0.5f, 0.0f},
        {model::kOutput, 0.6f, 0.0f},
        {model::kAllDrv, 0.75f, 50.0f},
        {kB4Wid, 0.5f, 100.0f},
        {kB2Drv, 0.25f, 25.0f},
        {kB3Typ, 0.09375f, 1.0f},
        {kB3Typ, 1.0f, 15.0f},
        {kB1Mute, 0.5f, 1.0f},
        {kB1Mute, 0.49f, 0.0f},
        {model::kMasterMix, std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(state::parameterShortName(c.id));
        EXPECT_FLOAT_EQ(displayValue(c.id, c.x), c.display);
    }
}

TEST(NormalizedFromDisplay, ClampsRoundsAndNeverReadsKilohertz) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int id;
        float display;
        float x;
    };
    const Case cases[] = {
        {model::kXOver2, 5.0f, 0.0f}, // hertz below the range, not 5 kHz
        {model::kXOver1, 1e9f, 1.0f},
        {model::kXOver1, nan, 0.0f},
        {model::kInGain, -40.0f, 0.0f},
        {model::kAllDrv, 150.0f, 1.0f},
        {kB3Typ, 3.4f, model::engineValue(3)},
        {kB3Typ, 99.0f, model::engineValue(15)},
        {kB3Typ, -2.0f, model::engineValue(0)},
        {kB1Mute, 0.5f, 1.0f},
        {kB1Mute, 0.49f, 0.0f},
        {model::kParameterCount, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(state::parameterShortName(c.id));
        EXPECT_EQ(normalizedFromDisplay(c.id, c.display), c.x);
    }
}

// Every value a factory program stores comes back bit for bit from its display value, so a
// preset applied through display-unit ports gives the program's exact parameters.
TEST(ExactDisplayValue, EveryFactoryValueRoundTrips) {
    for (const state::FactoryPreset& program : state::buildProgramTable()) {
        for (int id = 0; id < model::kParameterCount; ++id) {
            const float x = program.values[static_cast<size_t>(id)];
            EXPECT_EQ(normalizedFromDisplay(id, exactDisplayValue(id, x)), x)
                << program.name << " " << state::parameterShortName(id);
        }
    }
}

// Switches round-trip at 0 and 1 and engine selectors at their step centres; values between
// land on their step.
TEST(ExactDisplayValue, SwitchesAndEnginesRoundTripOnTheirSteps) {
    for (int n = 0; n < model::kEngineCount; ++n) {
        EXPECT_EQ(normalizedFromDisplay(kB3Typ, exactDisplayValue(kB3Typ, model::engineValue(n))),
                  model::engineValue(n));
    }
    EXPECT_EQ(normalizedFromDisplay(kB3Typ, exactDisplayValue(kB3Typ, 0.1f)),
              model::engineValue(1));
    for (const float x : {0.0f, 1.0f}) {
        EXPECT_EQ(normalizedFromDisplay(kB1Mute, exactDisplayValue(kB1Mute, x)), x);
    }
    EXPECT_EQ(normalizedFromDisplay(kB1Mute, exactDisplayValue(kB1Mute, 0.7f)), 1.0f);
}

// Display floats are coarser than normalized floats over parts of every continuous range (a
// percent step above 64 % is 2^-17, a normalized step above 0.5 is 2^-24 ...), so no port can
// round-trip every normalized value. What does not come back exactly comes back within 1e-7.
TEST(ExactDisplayValue, ContinuousValuesComeBackWithinAHairEverywhere) {
    constexpr int kSteps = 20000;
    for (int id = 0; id < model::kParameterCount; ++id) {
        if (state::parameterKind(id) != state::ParameterKind::Continuous) {
            continue;
        }
        int exact = 0;
        for (int k = 0; k <= kSteps; ++k) {
            const float x = static_cast<float>(k) / kSteps;
            const float back = normalizedFromDisplay(id, exactDisplayValue(id, x));
            ASSERT_NEAR(back, x, 1e-7f) << state::parameterShortName(id) << " at " << x;
            exact += back == x ? 1 : 0;
        }
        // Most values do come back exactly.
        EXPECT_GT(exact, kSteps / 2) << state::parameterShortName(id);
    }
}

} // namespace
} // namespace vantor
