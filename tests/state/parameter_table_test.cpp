/*
 * Checks the per-parameter facts that are looked up by id: short name, kind, default value and the
 * cleaning of a raw value. The ids run from 0 to 46, and the tests also pass ids outside that
 * range, since each lookup must answer them with a fallback. Defaults come from the first program
 * of the list handed in, here a fake one.
 */
#include "fake_programs.h"
#include "state/parameter_table.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <set>

namespace vantor {
namespace {

// Ids 0 to 10 are the globals; after them come four bands of nine slots, so id = 11 + 9 * band +
// slot with both counted from 0. Id 33 is 11 + 9 * 2 + 4, hence the fifth slot of band 3, "B3Mix".
TEST(ParameterShortName, GlobalsBandsAndUnknown) {
    const char* const globals[] = {"XOver1",  "XOver2", "XOver3",  "InGain", "AllDrv", "Oversmp",
                                   "SubMono", "Match",  "BusClip", "Mix",    "Output"};
    for (int id = 0; id < 11; ++id) {
        EXPECT_EQ(state::parameterShortName(id), globals[id]);
    }
    EXPECT_EQ(state::parameterShortName(11), "B1Typ");
    EXPECT_EQ(state::parameterShortName(12), "B1Drv");
    EXPECT_EQ(state::parameterShortName(22), "B2Bias");
    EXPECT_EQ(state::parameterShortName(33), "B3Mix");
    EXPECT_EQ(state::parameterShortName(35), "B3Wid");
    EXPECT_EQ(state::parameterShortName(45), "B4Solo");
    EXPECT_EQ(state::parameterShortName(46), "B4Mute");
    for (const int id :
         {-1, 47, -1000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        EXPECT_EQ(state::parameterShortName(id), "Param") << id;
    }
}

TEST(ParameterShortName, UniqueAndFitTheHostLimit) {
    std::set<std::string> seen;
    for (int id = 0; id < model::kParameterCount; ++id) {
        const std::string name = state::parameterShortName(id);
        EXPECT_LE(name.size(), 7u) << name; // 8 bytes with the terminating zero
        // insert() reports false in second when the name is already in the set, which is how a
        // duplicate shows up.
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
}

TEST(ParameterKind, SwitchesChoicesAndTheRest) {
    std::set<int> switches = {model::kOversmp, model::kSubMono, model::kMatch, model::kBusClip};
    std::set<int> choices;
    for (int band = 0; band < model::kBandCount; ++band) {
        switches.insert(model::bandParameter(band, model::kSlotSolo));
        switches.insert(model::bandParameter(band, model::kSlotMute));
        choices.insert(model::bandParameter(band, model::kSlotTyp));
    }
    // The loop goes one id past both ends; these ids are in neither set, so they must report
    // Continuous.
    for (int id = -1; id <= model::kParameterCount; ++id) {
        const state::ParameterKind expected = switches.count(id) ? state::ParameterKind::Switch
                                              : choices.count(id)
                                                  ? state::ParameterKind::Choice
                                                  : state::ParameterKind::Continuous;
        EXPECT_EQ(state::parameterKind(id), expected) << id;
    }
}

// Ids below 0 read the first value and ids above 46 the last one. With no programs at all there is
// nothing to read, and 0.5 comes back for any id tried.
TEST(DefaultValue, ReadsTheInitProgramWithClampedId) {
    const std::vector<state::FactoryPreset> programs = fake::fakePrograms();
    EXPECT_EQ(state::defaultValue(programs, 29), 0.09375f);
    EXPECT_EQ(state::defaultValue(programs, 17), 0.0f);
    EXPECT_EQ(state::defaultValue(programs, 5), 1.0f);
    EXPECT_EQ(state::defaultValue(programs, model::kMasterMix), 1.0f); // program 0, not a later one
    EXPECT_EQ(state::defaultValue(programs, -5), programs[0].values[0]);
    EXPECT_EQ(state::defaultValue(programs, 99), programs[0].values[46]);
    EXPECT_EQ(state::defaultValue({}, 3), 0.5f);
    EXPECT_EQ(state::defaultValue({}, -1), 0.5f);
}

// Infinities become 0 like NaN instead of clamping to an end, whereas the largest finite float
// does clamp to 1.
TEST(SanitizeParameter, NonFiniteAndOutOfRange) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in;
        float out;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {inf, 0.0f},
        {-inf, 0.0f},
        {1.5f, 1.0f},
        {-0.25f, 0.0f},
        {0.25f, 0.25f},
        {1.0f, 1.0f},
        {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::denorm_min()},
        {-std::numeric_limits<float>::denorm_min(), 0.0f},
        {std::numeric_limits<float>::max(), 1.0f},
    };
    for (const Case& c : cases) {
        const float got = state::sanitizeParameter(c.in);
        // The bytes are compared because == treats 0.0 and -0.0 as equal: -0.25 and the tiny
        // negative value must give a positive zero.
        EXPECT_EQ(std::memcmp(&got, &c.out, sizeof got), 0) << c.in << " -> " << got;
    }
    // Negative zero is not below 0, so it passes through with its sign. Code that prints or stores
    // the value has to cope with "-0".
    const float negativeZero = state::sanitizeParameter(-0.0f);
    EXPECT_EQ(negativeZero, 0.0f);
    EXPECT_TRUE(std::signbit(negativeZero));
}

} // namespace
} // namespace vantor
