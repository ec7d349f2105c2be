#include "state/parameter_ids.h"
#include "state/parameter_mapping.h"
#include "state/parameter_text.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace vantor {
namespace {

struct DisplayCase {
    int id;
    float x;
    const char* text;
};

TEST(FormatParameterValue, GlobalTexts) {
    const DisplayCase cases[] = {
        {kXOver1, 0.0f, "40 Hz"},
        {kXOver1, 1.0f, "500 Hz"},
        {kXOver1, 0.496001f, "140 Hz"},
        {kXOver2, 0.5f, "1.00k"}, // exactly 1000 Hz is not below 1000
        {kXOver2, 0.49f, "973 Hz"},
        {kXOver2, 0.0f, "250 Hz"},
        {kXOver2, 1.0f, "4.00k"},
        {kXOver2, 0.4815f, "950 Hz"},
        {kXOver3, 0.0f, "1.50k"},
        {kXOver3, 1.0f, "14.00k"},
        {kXOver3, 0.491859f, "4.50k"},
        {kInGain, 0.5f, "+0.0 dB"},
        {kInGain, 1.0f, "+18.0 dB"},
        {kInGain, 0.0f, "-18.0 dB"},
        {kInGain, 0.4993f, "+0.0 dB"}, // -0.025 dB must not print "-0.0 dB"
        {kInGain, 0.498f, "-0.1 dB"},
        {kAllDrv, 0.5025f, "+0%"},
        {kAllDrv, 0.4975f, "+0%"},
        {kAllDrv, 0.0f, "-100%"},
        {kAllDrv, 1.0f, "+100%"},
        {kAllDrv, 0.75f, "+50%"},
        {kOversmp, 1.0f, "2x HQ"},
        {kOversmp, 0.5f, "2x HQ"},
        {kOversmp, 0.49f, "1x ADAA"},
        {kSubMono, 1.0f, "ON"},
        {kMatch, 0.0f, "OFF"},
        {kBusClip, 0.5f, "ON"},
        {kMasterMix, 1.0f, "100%"},
        {kMasterMix, 0.0f, "0%"},
        {kMasterMix, -0.0f, "0%"},
        {kOutput, 0.0f, "-18.0 dB"},
        {kOutput, 0.6f, "+0.0 dB"},
        {kOutput, 1.0f, "+12.0 dB"},
    };
    for (const DisplayCase& c : cases) {
        EXPECT_EQ(formatParameterValue(c.id, c.x), c.text) << "id " << c.id << " x " << c.x;
    }
}

TEST(FormatParameterValue, BandTexts) {
    const DisplayCase cases[] = {
        {bandParameter(0, kSlotTyp), 0.0f, "WARM TAPE"},
        {bandParameter(0, kSlotTyp), 1.0f, "CYBER COMB"},
        {bandParameter(2, kSlotTyp), 0.09375f, "TRIODE TUBE"},
        {bandParameter(3, kSlotTyp), engineValue(8), "CREAMY FILT"},
        {bandParameter(1, kSlotDrv), 0.0f, "0%"},
        {bandParameter(1, kSlotDrv), 0.256f, "26%"},
        {bandParameter(1, kSlotDrv), -0.0f, "0%"},
        {bandParameter(2, kSlotBias), 0.5f, "+0%"},
        {bandParameter(2, kSlotBias), 0.0f, "-100%"},
        {bandParameter(3, kSlotDyn), 1.0f, "+100%"},
        {bandParameter(3, kSlotDyn), 0.4f, "-20%"},
        {bandParameter(0, kSlotMix), 1.0f, "100%"},
        {bandParameter(0, kSlotLvl), 0.6f, "+0.0 dB"},
        {bandParameter(0, kSlotLvl), 0.0f, "-18.0 dB"},
        {bandParameter(0, kSlotLvl), 1.0f, "+12.0 dB"},
        {bandParameter(1, kSlotWid), 0.5f, "100%"},
        {bandParameter(1, kSlotWid), 1.0f, "200%"},
        {bandParameter(0, kSlotWid), 0.0f, "0%"},
        {bandParameter(0, kSlotSolo), 1.0f, "SOLO"},
        {bandParameter(0, kSlotSolo), 0.0f, "OFF"},
        {bandParameter(3, kSlotMute), 0.5f, "MUTE"},
        {bandParameter(3, kSlotMute), 0.2f, "OFF"},
    };
    for (const DisplayCase& c : cases) {
        EXPECT_EQ(formatParameterValue(c.id, c.x), c.text) << "id " << c.id << " x " << c.x;
    }
}

TEST(FormatParameterValue, UnknownIdsPrintZero) {
    for (const int id : {-1, 47, 1000, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(formatParameterValue(id, 0.7f), "0.00") << id;
    }
}

TEST(FormatParameterValue, AnyValueGivesShortAsciiWithoutNegativeZero) {
    const float odd[] = {
        std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::max(),      -0.0f,
        std::numeric_limits<float>::denorm_min()};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int id = -1; id <= kParameterCount; ++id) {
        std::vector<float> values(std::begin(odd), std::end(odd));
        for (int i = 0; i < 200; ++i) {
            values.push_back(unit(random));
        }
        for (const float x : values) {
            const std::string text = formatParameterValue(id, x);
            EXPECT_FALSE(text.empty());
            EXPECT_LE(text.size(), kDisplayTextMaxChars);
            for (const char c : text) {
                EXPECT_GT(static_cast<unsigned char>(c), 31u);
                EXPECT_LT(static_cast<unsigned char>(c), 128u);
            }
            EXPECT_EQ(text.find("-0%"), std::string::npos) << id << " " << x;
            EXPECT_EQ(text.find("-0.0 dB"), std::string::npos) << id << " " << x;
            EXPECT_EQ(text.find("nan"), std::string::npos) << id << " " << x;
            EXPECT_EQ(text.find("inf"), std::string::npos) << id << " " << x;
        }
    }
}

TEST(ParameterLabel, Units) {
    for (int id = -2; id <= kParameterCount + 1; ++id) {
        std::string expected;
        if (id >= 0 && id <= 2) {
            expected = "Hz";
        } else if (id == kInGain || id == kOutput ||
                   (isBandParameter(id) && slotOfParameter(id) == kSlotLvl)) {
            expected = "dB";
        } else if (id == kAllDrv || id == kMasterMix) {
            expected = "%";
        } else if (isBandParameter(id)) {
            const int slot = slotOfParameter(id);
            if (slot == kSlotDrv || slot == kSlotBias || slot == kSlotDyn || slot == kSlotMix ||
                slot == kSlotWid) {
                expected = "%";
            }
        }
        EXPECT_EQ(parameterLabel(id), expected) << id;
        EXPECT_LE(parameterLabel(id).size(), kLabelMaxChars);
    }
}

struct TypedCase {
    int id;
    float typed;
    float expected;
};

TEST(NormalizedFromTyped, AcceptedParameters) {
    const TypedCase cases[] = {
        {kXOver1, 0.5f, 0.0f}, // always hertz: 0.5 Hz clamps to 40 Hz
        {kXOver1, 140.0f, xover1Normalized(140.0f)},
        {kXOver1, 600.0f, 1.0f},
        {kXOver2, 1.2f, xover2Normalized(1200.0f)},
        {kXOver2, 20.0f, 0.0f}, // 20 is hertz, clamped up to 250 Hz
        {kXOver2, 19.0f, 1.0f}, // 19 kHz, clamped to 4 kHz
        {kXOver2, 950.0f, xover2Normalized(950.0f)},
        {kXOver3, 4.5f, xover3Normalized(4500.0f)},
        {kXOver3, 4500.0f, xover3Normalized(4500.0f)},
        {kXOver3, 100000.0f, xover3Normalized(14000.0f)},
        {kInGain, 0.0f, 0.5f},
        {kInGain, 18.0f, 1.0f},
        {kInGain, -40.0f, 0.0f},
        {kOutput, -6.0f, 0.4f},
        {kOutput, 40.0f, 1.0f},
        {bandParameter(2, kSlotLvl), 0.0f, 0.6f},
        {kAllDrv, 0.0f, 0.5f},
        {kAllDrv, 150.0f, 1.0f},
        {kAllDrv, -150.0f, 0.0f},
        {bandParameter(1, kSlotBias), -150.0f, 0.0f},
        {bandParameter(1, kSlotBias), 150.0f, 1.0f},
        {bandParameter(1, kSlotBias), 50.0f, 0.75f},
        {bandParameter(3, kSlotDyn), -50.0f, 0.25f},
        {kMasterMix, 50.0f, 0.5f},
        {kMasterMix, 120.0f, 1.0f},
        {bandParameter(0, kSlotDrv), -5.0f, 0.0f},
        {bandParameter(0, kSlotDrv), 25.0f, 0.25f},
        {bandParameter(0, kSlotMix), 100.0f, 1.0f},
        {bandParameter(2, kSlotWid), 100.0f, 0.5f},
        {bandParameter(2, kSlotWid), 300.0f, 1.0f},
        {bandParameter(2, kSlotWid), -1.0f, 0.0f},
        {kInGain, std::numeric_limits<float>::infinity(), 1.0f},
        {kAllDrv, -std::numeric_limits<float>::infinity(), 0.0f},
        {kXOver2, -std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const TypedCase& c : cases) {
        const std::optional<float> x = normalizedFromTyped(c.id, c.typed);
        ASSERT_TRUE(x.has_value()) << "id " << c.id << " typed " << c.typed;
        EXPECT_NEAR(*x, c.expected, 1e-6f) << "id " << c.id << " typed " << c.typed;
        EXPECT_GE(*x, 0.0f);
        EXPECT_LE(*x, 1.0f);
    }
    // The documented physical results, read back through the forward mappings.
    EXPECT_NEAR(xover2Hz(*normalizedFromTyped(kXOver2, 1.2f)), 1200.0f, 0.01f);
    EXPECT_NEAR(xover1Hz(*normalizedFromTyped(kXOver1, 0.5f)), 40.0f, 1e-4f);
}

TEST(NormalizedFromTyped, RejectedParameters) {
    std::vector<int> rejected = {kOversmp, kSubMono, kMatch, kBusClip, -1, 47};
    for (int band = 0; band < kBandCount; ++band) {
        rejected.push_back(bandParameter(band, kSlotTyp));
        rejected.push_back(bandParameter(band, kSlotSolo));
        rejected.push_back(bandParameter(band, kSlotMute));
    }
    for (const int id : rejected) {
        EXPECT_FALSE(normalizedFromTyped(id, 1.0f).has_value()) << id;
    }
    EXPECT_FALSE(normalizedFromTyped(kMasterMix, std::numeric_limits<float>::quiet_NaN()));
}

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
        const std::optional<float> got = parseTypedNumber(c.text);
        EXPECT_EQ(got.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (got && c.value) {
            EXPECT_EQ(*got, *c.value) << '"' << c.text << '"';
        }
    }
}

TEST(ParseTypedNumber, ReadsOnlyTheGivenView) {
    const char buffer[] = "0.5999";
    EXPECT_EQ(parseTypedNumber(std::string_view(buffer, 3)), 0.5f);
}

} // namespace
} // namespace vantor
