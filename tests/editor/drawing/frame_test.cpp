// Whole-frame properties: the compact size, the typed value box, the header and the texts of the
// readouts.

#include "editor/crossover_display.h"
#include "editor/header_panel.h"
#include "editor/master_console.h"
#include "frame_fixture.h"
#include "model/parameter_ids.h"

#include <cmath>

namespace vantor::editor::testing {
namespace {

class FrameCompositionTest : public FrameTest {};

TEST_F(FrameCompositionTest, CompactFrameIsTheFullFrameScaled) {
    scene.restoreAvailable = true;
    compose();
    // Flat areas: background, header band, a button, a panel body, a well, a meter, a strip's
    // level bar background, the master console body.
    const int probes[][2] = {{8, 400},  {150, 50},   {806, 20}, {30, 460},
                             {60, 200}, {1140, 150}, {60, 592}, {700, 720}};
    Argb full[std::size(probes)];
    for (size_t i = 0; i < std::size(probes); ++i) {
        full[i] = pixel(probes[i][0], probes[i][1]);
    }
    compose(960, 592);
    for (size_t i = 0; i < std::size(probes); ++i) {
        const int x = static_cast<int>(std::lround(probes[i][0] * kCompactScale));
        const int y = static_cast<int>(std::lround(probes[i][1] * kCompactScale));
        EXPECT_TRUE(near(x, y, full[i], 4))
            << "full-size point " << probes[i][0] << ", " << probes[i][1];
    }
}

TEST_F(FrameCompositionTest, TypedValueBoxOnlyWhileTextIsPending) {
    const KnobSpec& drive = knobTable().front();
    // Inside the box (cx - 44 .. cx + 44, cy - r - 30 .. + 21), left of its text.
    const int x = static_cast<int>(drive.cx) - 40;
    const int y = static_cast<int>(drive.cy - drive.radius - 30) + 10;
    scene.valueEntry.target = drive.param;
    compose();
    const Argb without = pixel(x, y);
    scene.valueEntry.text = "0.5";
    compose();
    EXPECT_TRUE(near(x, y, over(without, 0xF2080D16), 2));
    scene.valueEntry.target = 40; // a switch: no knob or readout to anchor on
    compose();
    const Argb unanchored = pixel(x, y);
    scene.valueEntry.target = -1;
    compose();
    EXPECT_EQ(unanchored, pixel(x, y));
}

// The longest typed text, "KEY: -1234.5678_", is one line centred in its one-line box: a wrapped
// text would fill the box from edge to edge with its first line cut off at the top.
TEST_F(FrameCompositionTest, TypedValueTextStaysOnOneLineInsideItsBox) {
    const KnobSpec& drive = knobTable().front();
    const int left = static_cast<int>(drive.cx) - 44;
    const int top = static_cast<int>(drive.cy - drive.radius - 30);
    constexpr int kBoxWidth = 88;
    constexpr int kBoxHeight = 21;
    scene.valueEntry.target = drive.param;
    scene.valueEntry.text = "-1234.5678";
    compose();

    // Text ink: the amber text on the box's near-black fill; the outline is left out.
    int inkTop = top + kBoxHeight, inkBottom = top - 1, inkLeft = left + kBoxWidth, inkRight = left;
    for (int y = top + 2; y < top + kBoxHeight - 2; ++y) {
        for (int x = left + 2; x < left + kBoxWidth - 2; ++x) {
            if (channel(pixel(x, y), 16) > 0x80) {
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    ASSERT_LE(inkTop, inkBottom) << "no text in the box; frame: " << savePng("frame");
    EXPECT_LE(inkBottom - inkTop + 1, 12) << "more than one line; frame: " << savePng("frame");
    EXPECT_NEAR((inkTop + inkBottom) / 2.0, top + kBoxHeight / 2.0, 2.5);
    // Neither end is cut by the box: "K" and "_" both keep clear of its sides.
    EXPECT_GT(inkLeft, left + 2) << savePng("frame");
    EXPECT_LT(inkRight, left + kBoxWidth - 3) << savePng("frame");
}

TEST_F(FrameCompositionTest, PowerDotDimsWhileBypassed) {
    const int x = static_cast<int>(kHeaderDotCentres[kPowerDot]);
    compose();
    const Argb lit = pixel(x, 28);
    EXPECT_TRUE(near(x, 28, 0xFF34D399, 3));
    scene.bypassed = true;
    compose();
    EXPECT_TRUE(near(x, 28, over(staticPixel(x, 28), 0x6434D399), 3)) << hex(lit);
}

TEST_F(FrameCompositionTest, HeaderFallsBackToTheFirstProgramName) {
    for (const int current : {-1, 72, 1000}) {
        scene.currentProgram = current;
        EXPECT_EQ(headerPresetName(scene), "01 Init 4-Band Clean") << current;
    }
    scene.currentProgram = 1;
    EXPECT_EQ(headerPresetName(scene), programs[1].name);
}

TEST(CrossoverDisplayTest, FrequenciesKeepTheirSpacingAndShortText) {
    std::array<float, model::kParameterCount> p{};
    p[model::kXOver1] = std::log(10.0f) / std::log(12.5f); // 400 Hz
    p[model::kXOver2] = 0.0f;                              // 250 Hz, shown as 500 Hz
    p[model::kXOver3] = 0.0f;                              // 1500 Hz, already above 1.25 x 500 Hz
    const std::array<float, 3> hz = displayCrossovers(p);
    EXPECT_NEAR(hz[0], 400.0f, 0.01f);
    EXPECT_NEAR(hz[1], 500.0f, 0.01f);
    EXPECT_NEAR(hz[2], 1500.0f, 0.01f);
    p[model::kXOver2] = 1.0f; // 4000 Hz pushes X3 to 5000 Hz
    EXPECT_NEAR(displayCrossovers(p)[2], 5000.0f, 0.1f);

    struct Case {
        float hz;
        const char* text;
    };
    const Case cases[] = {{1000, "1.00k"}, {40, "40Hz"}, {499.6f, "500Hz"}, {13999.9f, "14.00k"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(formatFrequency(c.hz).text, c.text) << c.hz;
    }
}

TEST(StatusLineTest, LevelsAreClampedToTheirDisplayRange) {
    EXPECT_FLOAT_EQ(statusLevelDb(0.0f), -60.0f);
    EXPECT_NEAR(statusLevelDb(1.0f), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(statusLevelDb(100.0f), 12.0f);
}

} // namespace
} // namespace vantor::editor::testing
