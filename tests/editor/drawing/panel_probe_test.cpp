// Colour probes of the default frame at points whose colour follows from the palette alone.

#include "frame_fixture.h"
#include "model/parameter_ids.h"

namespace vantor::editor::testing {
namespace {

// A vertical two-colour gradient at the centre of pixel row y.
Argb gradientAt(Argb top, float y0, Argb bottom, float y1, int y) {
    return mix(top, bottom, (y + 0.5 - y0) / (y1 - y0));
}

class PanelProbeTest : public FrameTest {};

TEST_F(PanelProbeTest, BackgroundHeaderAndPanelBodyFollowTheirGradients) {
    compose();
    // Left margin, clear of the glows, the frame and the screws.
    EXPECT_TRUE(near(8, 400, gradientAt(0xFF100F12, 0, 0xFF09090C, 740, 400)));
    // Header band below the logo's subtitle.
    EXPECT_TRUE(near(150, 50, gradientAt(0xFF18151A, 0, 0xFF0E0D11, 56, 50)));
    // Band strip 3's body between its knobs (strip 0 is selected and outlined in its colour).
    const int x0 = static_cast<int>(bandStripX(3));
    const Argb body = gradientAt(0xFF17151A, 290, 0xFF0E0D11, 616, 460);
    EXPECT_TRUE(near(x0 + 14, 460, body));
    // Its outline: a 1-unit pen centred on the left edge, which lies on the centre of pixel
    // column x0, covers that column whole and leaves the one before it to the background.
    EXPECT_TRUE(near(x0, 460, over(body, 0xAF842838), 8));
    EXPECT_TRUE(near(x0 - 1, 460, gradientAt(0xFF100F12, 0, 0xFF09090C, 740, 460)));
}

TEST_F(PanelProbeTest, OneUnitLinesOnWholeCoordinatesFillOnePixelRowOrColumn) {
    compose();
    // The header's bottom line, (0, 56) to (1200, 56) in 0xC3D4203A: row 56 at the line's full
    // strength (its red alone is 0.76 x 0xD4), the rows on either side without it.
    for (const int x : {300, 600, 900}) {
        SCOPED_TRACE(x);
        EXPECT_GT(channel(pixel(x, 56), 16), 0x98u) << hex(pixel(x, 56));
        EXPECT_LT(channel(pixel(x, 55), 16), 0x30u) << hex(pixel(x, 55));
        EXPECT_LT(channel(pixel(x, 57), 16), 0x30u) << hex(pixel(x, 57));
    }
    // The transfer curve's grid (0x2CA43A4C over the plot well): the horizontal line at y 181,
    // left of the curves, and the vertical one at x 1009, above them.
    constexpr Argb kWell = 0xFF0A090D;
    const Argb onGrid = over(kWell, 0x2CA43A4C);
    EXPECT_TRUE(near(920, 181, onGrid));
    EXPECT_TRUE(near(920, 180, kWell));
    EXPECT_TRUE(near(920, 182, kWell));
    EXPECT_TRUE(near(1009, 112, onGrid));
    EXPECT_TRUE(near(1008, 112, kWell));
    EXPECT_TRUE(near(1010, 112, kWell));
}

TEST_F(PanelProbeTest, ButtonsShowTheirState) {
    struct Case {
        const char* name;
        int parameter; // switched on, or -1
        IntRect rect;
        bool hover;
        Argb fill;
    };
    const Case cases[] = {
        {"inactive", -1, kFeedbackRect, false, 0xFF18141A},
        {"inactive hover", -1, kFeedbackRect, true, 0xFF2A1820},
        {"active", model::kSubMono, kSubMonoRect, false, 0x40EE243E},
        {"active accent", model::kMatch, kMatchRect, false, 0x40FF7E46},
        {"active ignores hover", model::kSubMono, kSubMonoRect, true, 0x40EE243E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setParameter(model::kSubMono, 0);
        setParameter(model::kMatch, 0);
        if (c.parameter >= 0) {
            setParameter(c.parameter, 1);
        }
        // Hovered: the pointer over the button itself.
        scene.interaction.hover =
            c.hover ? pressTargetAt(c.rect.left + 4, c.rect.top + 4, {}) : PressTarget{};
        compose();
        // Inside the top-left corner, clear of the outline and the text.
        const int x = c.rect.left + 4;
        const int y = c.rect.top + 4;
        EXPECT_TRUE(near(x, y, over(staticPixel(x, y), c.fill)));
    }
}

TEST_F(PanelProbeTest, RecoverOnlyWhileTheVaultHoldsAState) {
    const int x = kRecoverRect.left + 4;
    const int y = kRecoverRect.top + 4;
    compose();
    EXPECT_TRUE(near(x, y, staticPixel(x, y), 0));
    scene.restoreAvailable = true;
    compose();
    EXPECT_TRUE(near(x, y, over(staticPixel(x, y), 0x40FF7E46)));
}

TEST_F(PanelProbeTest, ShieldBannerOnlyWhileTripped) {
    // Inside the banner, clear of its text and button; and inside the reset button.
    compose();
    const Argb under = pixel(410, 390);
    const Argb buttonUnder = pixel(534, 360);
    scene.shieldTripped = true;
    compose();
    const Argb banner = over(under, 0xEB1C0C0E);
    EXPECT_TRUE(near(410, 390, banner));
    EXPECT_TRUE(near(534, 360, over(over(buttonUnder, 0xEB1C0C0E), 0x2AE2BC7A)));
    scene.shieldTripped = false;
    compose();
    EXPECT_TRUE(near(410, 390, under, 0));
}

TEST_F(PanelProbeTest, OutputMeterBelowHalfAUnitDrawsOnlyItsBackground) {
    // -59.81 dB is level 0.003 of the meter's -60..+3 dB: 0.4 units.
    const float level0003 = 1.0222e-3f;
    analysis.outMeterL.store(level0003);
    analysis.outMeterR.store(1.0f);
    compose();
    EXPECT_TRUE(near(1139, 236, 0xFF161218, 1));
    EXPECT_TRUE(near(1139, 120, 0xFF161218, 1));
    // The right meter at 0 dB is lit at its foot in the gradient's crimson end.
    EXPECT_TRUE(near(1157, 236, mix(0xFFC61230, 0xFFFFB076, 0.5 / 132), 4));
}

TEST_F(PanelProbeTest, BandLevelBarNeedsMoreThanOneUnit) {
    const int x = static_cast<int>(bandStripX(1)) + 23;
    setBandMeter(1, 0.003f);
    compose();
    EXPECT_TRUE(near(x, 592, 0xFF161218, 1));
    setBandMeter(1, 0.5f);
    compose();
    EXPECT_TRUE(near(x, 592, over(0xFF161218, 0xF0FA3A56)));
}

} // namespace
} // namespace vantor::editor::testing
