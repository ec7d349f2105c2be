/*
 * Checks both directions between a normalized value and text: formatting a value for display, and
 * turning what a user typed back into a normalized value. Typing takes two steps, parseTypedNumber
 * for text to number and normalizedFromTyped for number to 0..1, and either can answer with an
 * empty optional. Expected results are partly literal and partly computed with the model mappings,
 * so a change to a curve there shows up here too. Unit labels are covered separately from the
 * display texts.
 */
#include "model/parameter_ids.h"
#include "model/parameter_mapping.h"
#include "state/parameter_text.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace vantor {
namespace {

// One row of a display table: the normalized value x of parameter id must print exactly as text.
struct DisplayCase {
    int id;
    float x;
    const char* text;
};

// Crossovers print whole hertz below 1000 and kilohertz with two decimals from there on. XOver2 at
// 0.49 is 250 * 16^0.49, about 972.7, so "973 Hz"; at 0.5 it is 250 * 4 = 1000, so "1.00k". AllDrv
// is (2x - 1) * 100 with a sign, and 0.5025 and 0.4975, about half a percent either side of the
// centre, must both read "+0%".
TEST(FormatParameterValue, GlobalTexts) {
    const DisplayCase cases[] = {
        {model::kXOver1, 0.0f, "40 Hz"},
        {model::kXOver1, 1.0f, "500 Hz"},
        {model::kXOver1, 0.496001f, "140 Hz"},
        {model::kXOver2, 0.5f, "1.00k"}, // exactly 1000 Hz is not below 1000
        {model::kXOver2, 0.49f, "973 Hz"},
        {model::kXOver2, 0.0f, "250 Hz"},
        {model::kXOver2, 1.0f, "4.00k"},
        {model::kXOver2, 0.4815f, "950 Hz"},
        {model::kXOver3, 0.0f, "1.50k"},
        {model::kXOver3, 1.0f, "14.00k"},
        {model::kXOver3, 0.491859f, "4.50k"},
        {model::kInGain, 0.5f, "+0.0 dB"},
        {model::kInGain, 1.0f, "+18.0 dB"},
        {model::kInGain, 0.0f, "-18.0 dB"},
        {model::kInGain, 0.4993f, "+0.0 dB"}, // -0.025 dB must not print "-0.0 dB"
        {model::kInGain, 0.498f, "-0.1 dB"},
        {model::kAllDrv, 0.5025f, "+0%"},
        {model::kAllDrv, 0.4975f, "+0%"},
        {model::kAllDrv, 0.0f, "-100%"},
        {model::kAllDrv, 1.0f, "+100%"},
        {model::kAllDrv, 0.75f, "+50%"},
        {model::kOversmp, 1.0f, "2x HQ"},
        {model::kOversmp, 0.5f, "2x HQ"},
        {model::kOversmp, 0.49f, "1x ADAA"},
        {model::kSubMono, 1.0f, "ON"},
        {model::kMatch, 0.0f, "OFF"},
        {model::kBusClip, 0.5f, "ON"},
        {model::kMasterMix, 1.0f, "100%"},
        {model::kMasterMix, 0.0f, "0%"},
        {model::kMasterMix, -0.0f, "0%"},
        {model::kOutput, 0.0f, "-18.0 dB"},
        {model::kOutput, 0.6f, "+0.0 dB"},
        {model::kOutput, 1.0f, "+12.0 dB"},
    };
    for (const DisplayCase& c : cases) {
        EXPECT_EQ(state::formatParameterValue(c.id, c.x), c.text) << "id " << c.id << " x " << c.x;
    }
}

// Typ picks a name by engine step: 0.09375 * 16 = 1.5 is step 1, and engineValue(8) leads back to
// step 8. Bias and Dyn are centred and carry a sign, so 0.4 is (0.8 - 1) * 100 = -20%. Drv and Mix
// are plain percentages, and Wid runs to 200%, which puts 100% at 0.5. Solo and Mute show their
// own word when on, not "ON".
TEST(FormatParameterValue, BandTexts) {
    const DisplayCase cases[] = {
        {model::bandParameter(0, model::kSlotTyp), 0.0f, "WARM TAPE"},
        {model::bandParameter(0, model::kSlotTyp), 1.0f, "CYBER COMB"},
        {model::bandParameter(2, model::kSlotTyp), 0.09375f, "TRIODE TUBE"},
        {model::bandParameter(3, model::kSlotTyp), model::engineValue(8), "CREAMY FILT"},
        {model::bandParameter(1, model::kSlotDrv), 0.0f, "0%"},
        {model::bandParameter(1, model::kSlotDrv), 0.256f, "26%"},
        {model::bandParameter(1, model::kSlotDrv), -0.0f, "0%"},
        {model::bandParameter(2, model::kSlotBias), 0.5f, "+0%"},
        {model::bandParameter(2, model::kSlotBias), 0.0f, "-100%"},
        {model::bandParameter(3, model::kSlotDyn), 1.0f, "+100%"},
        {model::bandParameter(3, model::kSlotDyn), 0.4f, "-20%"},
        {model::bandParameter(0, model::kSlotMix), 1.0f, "100%"},
        {model::bandParameter(0, model::kSlotLvl), 0.6f, "+0.0 dB"},
        {model::bandParameter(0, model::kSlotLvl), 0.0f, "-18.0 dB"},
        {model::bandParameter(0, model::kSlotLvl), 1.0f, "+12.0 dB"},
        {model::bandParameter(1, model::kSlotWid), 0.5f, "100%"},
        {model::bandParameter(1, model::kSlotWid), 1.0f, "200%"},
        {model::bandParameter(0, model::kSlotWid), 0.0f, "0%"},
        {model::bandParameter(0, model::kSlotSolo), 1.0f, "SOLO"},
        {model::bandParameter(0, model::kSlotSolo), 0.0f, "OFF"},
        {model::bandParameter(3, model::kSlotMute), 0.5f, "MUTE"},
        {model::bandParameter(3, model::kSlotMute), 0.2f, "OFF"},
    };
    for (const DisplayCase& c : cases) {
        EXPECT_EQ(state::formatParameterValue(c.id, c.x), c.text) << "id " << c.id << " x " << c.x;
    }
}

// The value is ignored for an id outside the table: 0.7 still prints as "0.00".
TEST(FormatParameterValue, UnknownIdsPrintZero) {
    for (const int id : {-1, 47, 1000, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(state::formatParameterValue(id, 0.7f), "0.00") << id;
    }
}

// Feeds odd floats and random ones to each id, including one unknown id on either side of the
// range, and checks properties of the text instead of exact strings.
TEST(FormatParameterValue, AnyValueGivesShortAsciiWithoutNegativeZero) {
    const float odd[] = {
        std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::max(),      -0.0f,
        std::numeric_limits<float>::denorm_min()};
    // The fixed seed makes the generator repeat its sequence, so a failing value can be
    // reproduced. The engine lives outside the id loop, so each id gets different samples.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int id = -1; id <= model::kParameterCount; ++id) {
        std::vector<float> values(std::begin(odd), std::end(odd));
        for (int i = 0; i < 200; ++i) {
            values.push_back(unit(random));
        }
        for (const float x : values) {
            const std::string text = state::formatParameterValue(id, x);
            EXPECT_FALSE(text.empty());
            EXPECT_LE(text.size(), state::kDisplayTextMaxChars);
            for (const char c : text) {
                // Going through unsigned char gives bytes from 128 up their real value whether or
                // not plain char is signed, so the two limits mean the same on each platform.
                EXPECT_GT(static_cast<unsigned char>(c), 31u);
                EXPECT_LT(static_cast<unsigned char>(c), 128u);
            }
            // These searches do not trip over proper negative values: "-10%" does not contain
            // "-0%", nor does "-10.0 dB" contain "-0.0 dB". The lower-case "nan" and "inf" cannot
            // match the upper-case engine names either.
            EXPECT_EQ(text.find("-0%"), std::string::npos) << id << " " << x;
            EXPECT_EQ(text.find("-0.0 dB"), std::string::npos) << id << " " << x;
            EXPECT_EQ(text.find("nan"), std::string::npos) << id << " " << x;
            EXPECT_EQ(text.find("inf"), std::string::npos) << id << " " << x;
        }
    }
}

// Builds the expected unit from the id's role. Whatever matches no branch keeps the empty string:
// switches, Typ, Solo, Mute and ids outside the table. The slot is asked for only after
// isBandParameter has said yes.
TEST(ParameterLabel, Units) {
    for (int id = -2; id <= model::kParameterCount + 1; ++id) {
        std::string expected;
        if (id >= 0 && id <= 2) {
            expected = "Hz";
        } else if (id == model::kInGain || id == model::kOutput ||
                   (model::isBandParameter(id) && model::slotOfParameter(id) == model::kSlotLvl)) {
            expected = "dB";
        } else if (id == model::kAllDrv || id == model::kMasterMix) {
            expected = "%";
        } else if (model::isBandParameter(id)) {
            const int slot = model::slotOfParameter(id);
            if (slot == model::kSlotDrv || slot == model::kSlotBias || slot == model::kSlotDyn ||
                slot == model::kSlotMix || slot == model::kSlotWid) {
                expected = "%";
            }
        }
        EXPECT_EQ(state::parameterLabel(id), expected) << id;
        EXPECT_LE(state::parameterLabel(id).size(), state::kLabelMaxChars);
    }
}

// One row of a typing table: the number typed for parameter id, in the unit the user sees, and the
// normalized value it must become.
struct TypedCase {
    int id;
    float typed;
    float expected;
};

// XOver2 and XOver3 also take kilohertz: for XOver2, numbers below 20 are multiplied by 1000, so
// 1.2 means 1200 Hz, while 20 stays 20 Hz. Centred percentages map as (typed / 100 + 1) / 2, which
// turns 50 into 0.75 and -50 into 0.25. Wid divides by 200, so 100 gives 0.5. Infinities are
// accepted and clamp to the matching end.
TEST(NormalizedFromTyped, AcceptedParameters) {
    const TypedCase cases[] = {
        {model::kXOver1, 0.5f, 0.0f}, // always hertz: 0.5 Hz clamps to 40 Hz
        {model::kXOver1, 140.0f, model::xover1Normalized(140.0f)},
        {model::kXOver1, 600.0f, 1.0f},
        {model::kXOver2, 1.2f, model::xover2Normalized(1200.0f)},
        {model::kXOver2, 20.0f, 0.0f}, // 20 is hertz, clamped up to 250 Hz
        {model::kXOver2, 19.0f, 1.0f}, // 19 kHz, clamped to 4 kHz
        {model::kXOver2, 950.0f, model::xover2Normalized(950.0f)},
        {model::kXOver3, 4.5f, model::xover3Normalized(4500.0f)},
        {model::kXOver3, 4500.0f, model::xover3Normalized(4500.0f)},
        {model::kXOver3, 100000.0f, model::xover3Normalized(14000.0f)},
        {model::kInGain, 0.0f, 0.5f},
        {model::kInGain, 18.0f, 1.0f},
        {model::kInGain, -40.0f, 0.0f},
        {model::kOutput, -6.0f, 0.4f},
        {model::kOutput, 40.0f, 1.0f},
        {model::bandParameter(2, model::kSlotLvl), 0.0f, 0.6f},
        {model::kAllDrv, 0.0f, 0.5f},
        {model::kAllDrv, 150.0f, 1.0f},
        {model::kAllDrv, -150.0f, 0.0f},
        {model::bandParameter(1, model::kSlotBias), -150.0f, 0.0f},
        {model::bandParameter(1, model::kSlotBias), 150.0f, 1.0f},
        {model::bandParameter(1, model::kSlotBias), 50.0f, 0.75f},
        {model::bandParameter(3, model::kSlotDyn), -50.0f, 0.25f},
        {model::kMasterMix, 50.0f, 0.5f},
        {model::kMasterMix, 120.0f, 1.0f},
        {model::bandParameter(0, model::kSlotDrv), -5.0f, 0.0f},
        {model::bandParameter(0, model::kSlotDrv), 25.0f, 0.25f},
        {model::bandParameter(0, model::kSlotMix), 100.0f, 1.0f},
        {model::bandParameter(2, model::kSlotWid), 100.0f, 0.5f},
        {model::bandParameter(2, model::kSlotWid), 300.0f, 1.0f},
        {model::bandParameter(2, model::kSlotWid), -1.0f, 0.0f},
        {model::kInGain, std::numeric_limits<float>::infinity(), 1.0f},
        {model::kAllDrv, -std::numeric_limits<float>::infinity(), 0.0f},
        {model::kXOver2, -std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const TypedCase& c : cases) {
        const std::optional<float> x = state::normalizedFromTyped(c.id, c.typed);
        // ASSERT leaves the test at this point on failure, because the lines below dereference the
        // optional and must not do so when it is empty.
        ASSERT_TRUE(x.has_value()) << "id " << c.id << " typed " << c.typed;
        EXPECT_NEAR(*x, c.expected, 1e-6f) << "id " << c.id << " typed " << c.typed;
        EXPECT_GE(*x, 0.0f);
        EXPECT_LE(*x, 1.0f);
    }
    // The documented physical results, read back through the forward mappings.
    EXPECT_NEAR(model::xover2Hz(*state::normalizedFromTyped(model::kXOver2, 1.2f)), 1200.0f, 0.01f);
    EXPECT_NEAR(model::xover1Hz(*state::normalizedFromTyped(model::kXOver1, 0.5f)), 40.0f, 1e-4f);
}

// Switches and choices have no number to type, so they answer with an empty optional, as do ids
// outside the table. The typed 1.0 is an ordinary number, which leaves the id as the only reason
// for the refusal.
TEST(NormalizedFromTyped, RejectedParameters) {
    std::vector<int> rejected = {
        model::kOversmp, model::kSubMono, model::kMatch, model::kBusClip, -1, 47};
    for (int band = 0; band < model::kBandCount; ++band) {
        rejected.push_back(model::bandParameter(band, model::kSlotTyp));
        rejected.push_back(model::bandParameter(band, model::kSlotSolo));
        rejected.push_back(model::bandParameter(band, model::kSlotMute));
    }
    for (const int id : rejected) {
        EXPECT_FALSE(state::normalizedFromTyped(id, 1.0f).has_value()) << id;
    }
    // NaN is refused even for a parameter that takes numbers: unlike an infinity, it has no
    // nearest end to clamp to.
    EXPECT_FALSE(
        state::normalizedFromTyped(model::kMasterMix, std::numeric_limits<float>::quiet_NaN()));
}

// The longest leading number counts and the rest is dropped: "12abc" gives 12, and "1e" gives 1
// because an exponent without digits is not part of the number. One sign is allowed, so "+-5"
// fails. "1e39" is above the largest float, about 3.4e38, and must yield nothing instead of
// infinity.
TEST(ParseTypedNumber, CommitTexts) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    const Case cases[] = {
        {"-", std::nullopt},   {"+", std::nullopt},
        {".", std::nullopt},   {"", std::nullopt},
        {"-.", std::nullopt},  {"+.", std::nullopt},
        {"abc", std::nullopt}, {"+-5", std::nullopt},
        {"inf", std::nullopt}, {"-inf", std::nullopt},
        {"nan", std::nullopt}, {"1e39", std::nullopt},
        {"0.", 0.0f},          {"0.5", 0.5f},
        {"-0.5", -0.5f},       {"+5", 5.0f},
        {"-5", -5.0f},         {"-0.", -0.0f},
        {"1.2", 1.2f},         {"1.2.3", 1.2f}, // longest leading number
        {"12abc", 12.0f},      {"1e3", 1000.0f},
        {"1e", 1.0f},          {"9999999999", 9999999999.0f},
        {"-150", -150.0f},
    };
    for (const Case& c : cases) {
        const std::optional<float> got = state::parseTypedNumber(c.text);
        EXPECT_EQ(got.has_value(), c.value.has_value()) << '"' << c.text << '"';
        // The values are compared only when both sides have one; a mismatch in presence has been
        // reported by the line above. As == ignores the sign of zero, the "-0." row checks the
        // value but not the sign.
        if (got && c.value) {
            EXPECT_EQ(*got, *c.value) << '"' << c.text << '"';
        }
    }
}

// The view covers only "0.5" of a longer buffer. A parser that ran on to the terminating zero
// would return 0.5999.
TEST(ParseTypedNumber, ReadsOnlyTheGivenView) {
    const char buffer[] = "0.5999";
    EXPECT_EQ(state::parseTypedNumber(std::string_view(buffer, 3)), 0.5f);
}

} // namespace
} // namespace vantor
