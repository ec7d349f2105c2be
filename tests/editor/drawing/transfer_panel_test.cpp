// The transfer-curve panel: operating point, and the match readout's text.

#include "dsp/engines/transfer_curve.h"
#include "editor/transfer_panel.h"
#include "frame_fixture.h"
#include "model/parameter_ids.h"
#include "model/parameter_mapping.h"

#include <algorithm>
#include <cmath>

namespace vantor::editor::testing {
namespace {

class TransferPanelTest : public FrameTest {};

TEST_F(TransferPanelTest, OperatingPointMarksTheCurveForLevelsAboveOnePercent) {
    scene.selectedBand = 0;
    const auto& p = scene.parameters;
    const int engine = model::engineIndex(p[model::bandParameter(0, model::kSlotTyp)], 16);
    // An input of 1 gives the curve's height at its right end, with the band's own engine, drive
    // and bias; the clamp keeps it within the plotted range.
    const float y = std::clamp(dsp::transferCurve(engine, 1.0f, displayBandDrive(p, 0),
                                                  p[model::bandParameter(0, model::kSlotBias)]),
                               -1.0f, 1.0f);
    // Turns height into a pixel row: y = 1 gives row 104, y = 0 gives 181 and y = -1 gives 258.
    const int py = static_cast<int>(std::floor(181 - 77 * y));
    // A level of 2 is marked as 1: on the curve's right end at x 1110 (its dot reaches 1106.5).
    setBandMeter(0, 2.0f);
    compose();
    // Kept for the failure message below, because the next compose() replaces the frame.
    const Argb dot = pixel(1108, py);
    EXPECT_TRUE(near(1108, py, 0xFFFFB076, 40));
    // Exactly one percent does not count as above it, so the mark must disappear.
    setBandMeter(0, 0.01f);
    compose();
    // The dot's green is 0xB0, and the check above accepts no less than 0x88, so a value under
    // 0x80 cannot be the dot.
    EXPECT_LT(channel(pixel(1108, py), 8), 0x80u) << hex(dot) << "; frame: " << savePng("frame");
}

TEST(MatchReadoutTest, ShowsSignedTenthsWithSmallGainsAsZero) {
    struct Case {
        float gain;
        const char* text;
    };
    // -0.04 must lose its minus sign, and 1.25, an exact tie in binary, goes to the even tenth,
    // 1.2.
    const Case cases[] = {{0.04f, "+0.0dB"},
                          {-0.04f, "+0.0dB"},
                          {1.25f, "+1.2dB"},
                          {-3.0f, "-3.0dB"},
                          {0.05f, "+0.1dB"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(matchReadoutText(c.gain).text, c.text) << c.gain;
    }
}

TEST(DisplayBandDriveTest, UndrivenBandStaysUndrivenUnlessAllDriveAddsSome) {
    std::array<float, model::kParameterCount> p{};
    const int drive = model::bandParameter(1, model::kSlotDrv);
    struct Case {
        float drive, allDrive, expected;
    };
    // All-drive at 0.5 leaves 0.3 unchanged; at 1.0 it lifts 0 to 0.7 and stops 0.9 at 1; at 0 it
    // takes 0.5 down to 0.
    const Case cases[] = {{0.0f, 0.5f, 0.0f}, {0.0f, 0.2f, 0.0f}, {0.0f, 1.0f, 0.7f},
                          {0.5f, 0.0f, 0.0f}, {0.9f, 1.0f, 1.0f}, {0.3f, 0.5f, 0.3f}};
    for (const Case& c : cases) {
        p[size_t(drive)] = c.drive;
        p[model::kAllDrv] = c.allDrive;
        EXPECT_NEAR(displayBandDrive(p, 1), c.expected, 1e-6f) << c.drive << " " << c.allDrive;
    }
}

} // namespace
} // namespace vantor::editor::testing
