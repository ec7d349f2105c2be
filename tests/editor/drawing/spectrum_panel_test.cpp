// The spectrum panel's live content: band columns by audibility, the spectra and the handles.

#include "editor/spectrum_panel.h"
#include "frame_fixture.h"
#include "model/parameter_ids.h"

#include <cmath>
#include <numbers>

namespace vantor::editor::testing {
namespace {

// With all crossovers at their minimum (40 Hz, 250 Hz, 1500 Hz), a point in the middle of each
// band's column, clear of grid lines, separators and handles.
constexpr int kColumnProbeX[model::kBandCount] = {95, 260, 460, 640};
constexpr int kColumnProbeY = 200;
constexpr Argb kTints[model::kBandCount] = {0x20C61630, 0x22EE243E, 0x1EFF7044, 0x1CF8AEB6};

class SpectrumPanelTest : public FrameTest {
protected:
    SpectrumPanelTest() {
        for (int k = 0; k < model::kBandCount; ++k) {
            setParameter(model::bandParameter(k, model::kSlotSolo), 0);
            setParameter(model::bandParameter(k, model::kSlotMute), 0);
        }
        setParameter(model::kXOver1, 0);
        setParameter(model::kXOver2, 0);
        setParameter(model::kXOver3, 0);
    }

    void fillRings(double hz, double amplitude) {
        for (int m = 0; m < dsp::kScopeLength; ++m) {
            const float v = static_cast<float>(
                amplitude * std::sin(2.0 * std::numbers::pi * hz * m / scene.sampleRate));
            analysis.scopeIn[size_t(m)].store(v);
            analysis.scopeOut[size_t(m)].store(v);
        }
    }
};

TEST_F(SpectrumPanelTest, ColumnAlphaFollowsSelectionAndAudibility) {
    struct Case {
        const char* name;
        int selected;
        unsigned solo; // bit k: band k soloed
        unsigned mute; // bit k: band k muted
        uint32_t alpha[model::kBandCount];
    };
    const Case cases[] = {
        {"all audible", 0, 0, 0, {0x3A, 0x1A, 0x1A, 0x1A}},
        {"band 2 soloed", 1, 0b0100, 0, {0x08, 0x12, 0x1A, 0x08}},
        {"muted band is silent even when soloed", 2, 0b0100, 0b0100, {0x08, 0x08, 0x12, 0x08}},
        {"mute without solo", 3, 0, 0b0001, {0x08, 0x1A, 0x1A, 0x3A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.selectedBand = c.selected;
        for (int k = 0; k < model::kBandCount; ++k) {
            setParameter(model::bandParameter(k, model::kSlotSolo),
                         (c.solo >> k) & 1u ? 1.0f : 0.0f);
            setParameter(model::bandParameter(k, model::kSlotMute),
                         (c.mute >> k) & 1u ? 1.0f : 0.0f);
        }
        compose();
        for (int k = 0; k < model::kBandCount; ++k) {
            SCOPED_TRACE(k);
            const int x = kColumnProbeX[k];
            const Argb tint = (kTints[k] & 0x00FFFFFFu) | (c.alpha[k] << 24);
            EXPECT_TRUE(near(x, kColumnProbeY, over(staticPixel(x, kColumnProbeY), tint), 1));
        }
    }
}

TEST_F(SpectrumPanelTest, SilenceLeavesBothCurvesFlatOnTheBaseline) {
    compose();
    // The output line (2 units, 0xF8FF4C62) centred on the baseline's pixel row 250 covers it
    // whole and rows 249 and 251 by half; nothing rises above.
    for (const int x : {200, 460, 800}) {
        SCOPED_TRACE(x);
        EXPECT_GT(channel(pixel(x, 250), 16), 0xC0u) << "frame: " << savePng("frame");
        EXPECT_LT(channel(pixel(x, 240), 16), 0x30u) << "frame: " << savePng("frame");
    }
}

TEST_F(SpectrumPanelTest, SineRaisesTheCurvesAroundItsFrequency) {
    compose();
    const Argb silentNear = pixel(502, 200);
    const Argb silentFar = pixel(820, 200);
    fillRings(1000, 1.0);
    compose();
    // 1 kHz lies at x 502.6: under the raised output area there; nothing 3.5 octaves up.
    EXPECT_GT(channel(pixel(502, 200), 16), channel(silentNear, 16) + 20)
        << "frame: " << savePng("frame");
    EXPECT_TRUE(near(820, 200, silentFar, 1));
}

TEST_F(SpectrumPanelTest, HandlesSitAtTheDisplayedCrossovers) {
    // X2 asked below 1.25 x X1 is shown at 1.25 x X1: 400 Hz and 500 Hz.
    setParameter(model::kXOver1, std::log(10.0f) / std::log(12.5f)); // 400 Hz
    setParameter(model::kXOver2, 0.0f);                              // 250 Hz
    compose();
    const int handle2 = static_cast<int>(std::lround(xAtFrequency(500) - 0.5f));
    const int raw2 = static_cast<int>(std::lround(xAtFrequency(250) - 0.5f));
    // The handle line (0xDCF4566C, 1.5 wide) below the label boxes.
    EXPECT_GT(channel(pixel(handle2, 200), 16), 0x90u) << "frame: " << savePng("frame");
    EXPECT_LT(channel(pixel(raw2, 200), 16), 0x40u) << "frame: " << savePng("frame");
}

} // namespace
} // namespace vantor::editor::testing
