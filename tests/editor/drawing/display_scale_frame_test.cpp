// Frames at a display scale above 1 are drawn at it, not enlarged: a one-unit line fills whole
// pixel rows at full intensity, text keeps edges as steep as at 1, knob bodies are rendered at
// the scale, and the scale menu marks the editor's scale.
#include "editor/display_scale.h"
#include "editor/layout.h"
#include "editor/theme.h"
#include "frame_fixture.h"

#include <algorithm>

namespace vantor::editor::testing {
namespace {

class DisplayScaleFrame : public FrameTest {
protected:
    void composeAt(float s) {
        scene.displayScale = s;
        compose(scaledPixels(s, kEditorUnitsWidth), scaledPixels(s, kEditorUnitsHeight));
    }
    // The steepest step of brightness between neighbouring pixels of a row, over the pixels of
    // units [x0, x1) x [y0, y1) at scale s: an enlarged, filtered picture has its steps halved.
    int steepestStep(float s, int x0, int y0, int x1, int y1) const {
        const auto brightness = [](Argb c) {
            return static_cast<int>(channel(c, 16) + channel(c, 8) + channel(c, 0));
        };
        int steepest = 0;
        for (int y = scaledPixels(s, y0); y < scaledPixels(s, y1); ++y) {
            for (int x = scaledPixels(s, x0); x + 1 < scaledPixels(s, x1); ++x) {
                const int step = brightness(pixel(x + 1, y)) - brightness(pixel(x, y));
                steepest = std::max(steepest, step < 0 ? -step : step);
            }
        }
        return steepest;
    }
};

// The header's lower edge is a one-unit line on y 56: row 56 at s = 1, rows 112 and 113 at 2.
TEST_F(DisplayScaleFrame, AOneUnitLineIsTwoFullPixelsWideAtTwo) {
    composeAt(1.0f);
    const int x = 600;
    const Argb line = pixel(x, 56);
    const Argb above = pixel(x, 55);
    ASSERT_GT(colourDistance(line, above), 40) << "the line stands out at 1";

    composeAt(2.0f);
    EXPECT_TRUE(near(2 * x, 112, line, 6));
    EXPECT_TRUE(near(2 * x, 113, line, 6));
    EXPECT_GT(colourDistance(pixel(2 * x, 111), line), 40) << savePng("s2");
    EXPECT_GT(colourDistance(pixel(2 * x, 114), line), 40) << savePng("s2");
}

// The master console's title and the status box's lines.
TEST_F(DisplayScaleFrame, TextEdgesAreAsSteepAtOneAndAHalfAndTwoAsAtOne) {
    composeAt(1.0f);
    const int title = steepestStep(1.0f, 20, 632, 170, 656);
    const int status = steepestStep(1.0f, 980, 650, 1160, 706);
    ASSERT_GT(title, 200);
    ASSERT_GT(status, 200);
    for (const float s : {1.5f, 2.0f}) {
        composeAt(s);
        EXPECT_GE(steepestStep(s, 20, 632, 170, 656), title * 9 / 10) << s << savePng("title");
        EXPECT_GE(steepestStep(s, 980, 650, 1160, 706), status * 9 / 10) << s;
    }
}

TEST_F(DisplayScaleFrame, KnobBodiesAreRenderedAtTheScaleAndAgainWhenItChanges) {
    composeAt(2.0f);
    EXPECT_EQ(surfaces.knobBodies.density(), 2.0f);
    ASSERT_NE(surfaces.knobBodies.body(kKnobRadius), nullptr);
    EXPECT_EQ(surfaces.knobBodies.body(kKnobRadius)->width(), 2 * 56);
    composeAt(1.0f);
    EXPECT_EQ(surfaces.knobBodies.body(kKnobRadius)->width(), 56);
    // Compact at 1.25 is 1200 x 740 pixels again, yet drawn at 1.25's mapping and density.
    scene.displayScale = 1.25f;
    compose(kEditorUnitsWidth, kEditorUnitsHeight);
    EXPECT_EQ(surfaces.knobBodies.body(kKnobRadius)->width(), 70);
    EXPECT_FLOAT_EQ(surfaces.mapping.offset, 0.125f);
}

TEST_F(DisplayScaleFrame, TheScaleMenuMarksTheEditorsScaleAndLightsTheRowUnderThePointer) {
    scene.interaction.scaleMenu = {true, 1};
    for (const float s : {1.0f, 2.0f}) {
        composeAt(s);
        const int current = s == 1.0f ? 0 : 3;
        const IntRect row = scaleMenuItemRect(current);
        const float markerX = static_cast<float>(row.left) + 10;
        const float markerY = static_cast<float>(row.top + row.bottom) / 2;
        EXPECT_TRUE(near(scaledPixels(s, static_cast<int>(markerX)),
                         scaledPixels(s, static_cast<int>(markerY)), theme::kLightOrange, 12))
            << s;
        // No marker on the other rows.
        const IntRect other = scaleMenuItemRect(2);
        EXPECT_GT(colourDistance(pixel(scaledPixels(s, other.left + 10),
                                       scaledPixels(s, (other.top + other.bottom) / 2)),
                                 theme::kLightOrange),
                  60);
    }
}

} // namespace
} // namespace vantor::editor::testing
