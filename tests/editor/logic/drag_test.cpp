// Knob and crossover drags, the wheel and resets: the arithmetic of each edit and what reaches
// the host and the crash vault.

#include "logic_fixture.h"
#include "model/parameter_mapping.h"
#include "shield/crash_vault.h"
#include "state/parameter_table.h"

namespace vantor::test {
namespace {

constexpr int kDriveKnob = 0; // band 0 DRIVE, parameter 12

using Drag = EditorLogicTest;

TEST_F(Drag, KnobValueFollowsTheVerticalDistanceFromThePress) {
    const struct {
        float start;
        int up;
        int sideways;
        bool shift;
        float expected;
    } cases[] = {
        {0.25f, 80, 0, false, 0.75f}, {0.25f, 250, 0, true, 0.75f},  {0.5f, 200, 0, false, 1.0f},
        {0.5f, -200, 0, false, 0.0f}, {0.25f, 80, 60, false, 0.75f},
    };
    for (const auto& c : cases) {
        instance->setParameter(12, c.start);
        editor::leftPress(instance->editor(), knobX(kDriveKnob), knobY(kDriveKnob));
        forget();
        editor::pointerMove(instance->editor(), knobX(kDriveKnob) + c.sideways,
                            knobY(kDriveKnob) - c.up, c.shift);
        EXPECT_NEAR(value(12), c.expected, 1e-6f) << c.up << (c.shift ? " shift" : "");
        ASSERT_EQ(automation().size(), 1u);
        EXPECT_EQ(automation()[0].index, 12);
        EXPECT_EQ(automation()[0].opt, value(12));
        EXPECT_TRUE(instance->editor().repaintPending);
        editor::leftRelease(instance->editor());
    }
}

TEST_F(Drag, ShiftMidDragRescalesTheWholeDistance) {
    instance->setParameter(12, 0.25f);
    editor::leftPress(instance->editor(), knobX(kDriveKnob), knobY(kDriveKnob));
    editor::pointerMove(instance->editor(), knobX(kDriveKnob), knobY(kDriveKnob) - 40, false);
    EXPECT_NEAR(value(12), 0.5f, 1e-6f);
    editor::pointerMove(instance->editor(), knobX(kDriveKnob), knobY(kDriveKnob) - 40, true);
    EXPECT_NEAR(value(12), 0.33f, 1e-6f);
    editor::pointerMove(instance->editor(), knobX(kDriveKnob), knobY(kDriveKnob) - 40, false);
    EXPECT_NEAR(value(12), 0.5f, 1e-6f);
}

TEST_F(Drag, ReleaseEndsTheDragAndStoresOneSnapshot) {
    editor::leftPress(instance->editor(), knobX(kDriveKnob), knobY(kDriveKnob));
    editor::pointerMove(instance->editor(), knobX(kDriveKnob), knobY(kDriveKnob) - 10, false);
    EXPECT_FALSE(instance->editor().restoreAvailable); // nothing kept while dragging
    forget();
    editor::leftRelease(instance->editor());
    EXPECT_FALSE(instance->editor().interaction.dragging());
    EXPECT_TRUE(instance->editor().repaintPending);
    EXPECT_TRUE(instance->editor().restoreAvailable);
    EXPECT_EQ(shield::readVaultState(shield::kProductKey), instance->buildStateChunk());

    forget();
    editor::leftRelease(instance->editor()); // no drag: nothing at all
    EXPECT_FALSE(instance->editor().repaintPending);
}

TEST_F(Drag, CrossoverFollowsTheFrequencyUnderThePointer) {
    const int handleX = static_cast<int>(editor::xAtFrequency(editor::rawCrossoverHz(0, value(0))));
    editor::leftPress(instance->editor(), handleX, 150);
    ASSERT_EQ(instance->editor().interaction.dragCrossover, 0);
    const struct {
        int x, y;
        float expected;
    } cases[] = {
        {-50, 150, 0.0f},                                          // below 20 Hz: X1's bottom
        {2000, 700, 1.0f},                                         // past 20 kHz: X1's top
        {static_cast<int>(editor::xAtFrequency(200)), 150, -1.0f}, // about 200 Hz
    };
    for (const auto& c : cases) {
        editor::pointerMove(instance->editor(), c.x, c.y, false);
        const float expected =
            c.expected >= 0 ? c.expected : model::xover1Normalized(editor::frequencyAt(float(c.x)));
        EXPECT_FLOAT_EQ(value(0), expected) << c.x;
        EXPECT_EQ(automation().back().index, 0);
    }
    EXPECT_NEAR(editor::rawCrossoverHz(0, value(0)), 200, 2);
    editor::leftRelease(instance->editor());
    EXPECT_TRUE(instance->editor().restoreAvailable);
}

using Wheel = EditorLogicTest;

TEST_F(Wheel, OneStepPerEventOverAKnobOrAReadout) {
    const struct {
        int x, y, parameter;
        float start;
        int steps;
        bool shift;
        float expected;
    } cases[] = {
        {knobX(kDriveKnob), knobY(kDriveKnob), 12, 0.5f, 1, false, 0.52f},
        {knobX(kDriveKnob), knobY(kDriveKnob), 12, 0.5f, -1, false, 0.48f},
        {knobX(kDriveKnob), knobY(kDriveKnob), 12, 0.5f, 5, false, 0.52f},
        {knobX(kDriveKnob), knobY(kDriveKnob), 12, 0.5f, 1, true, 0.502f},
        {knobX(kDriveKnob), knobY(kDriveKnob), 12, 0.5f, -1, true, 0.498f},
        {knobX(kDriveKnob), knobY(kDriveKnob), 12, 0.99f, 1, false, 1.0f},
        {760, 680, model::kXOver2, 0.3f, 1, false, 0.32f},
    };
    for (const auto& c : cases) {
        instance->setParameter(c.parameter, c.start);
        forget();
        EXPECT_TRUE(editor::wheel(instance->editor(), c.x, c.y, c.steps, c.shift));
        EXPECT_NEAR(value(c.parameter), c.expected, 1e-6f);
        ASSERT_EQ(automation().size(), 1u);
        EXPECT_EQ(automation()[0].index, c.parameter);
        EXPECT_EQ(shield::readVaultState(shield::kProductKey), instance->buildStateChunk());
    }
}

TEST_F(Wheel, EmptySpaceIsLeftToThePlatform) {
    EXPECT_FALSE(editor::wheel(instance->editor(), 5, 700, 1, false));
    EXPECT_FALSE(editor::wheel(instance->editor(), 520, 20, -1, false)); // MATCH is no wheel target
    EXPECT_TRUE(hostCalls().empty());
    EXPECT_FALSE(instance->editor().repaintPending);
}

using Reset = EditorLogicTest;

TEST_F(Reset, KnobsThenReadoutsReturnToTheirDefault) {
    const struct {
        int x, y, parameter;
    } cases[] = {{knobX(kDriveKnob), knobY(kDriveKnob), 12},
                 {knobX(27), knobY(27), model::kOutput},
                 {900, 680, model::kXOver3}};
    for (const auto& c : cases) {
        instance->setParameter(c.parameter, 0.93f);
        forget();
        editor::resetAt(instance->editor(), c.x, c.y);
        const float expected = state::defaultValue(instance->programs(), c.parameter);
        EXPECT_EQ(value(c.parameter), expected);
        ASSERT_EQ(automation().size(), 1u);
        EXPECT_EQ(automation()[0].index, c.parameter);
        EXPECT_EQ(automation()[0].opt, expected);
        EXPECT_TRUE(instance->editor().repaintPending);
        EXPECT_EQ(shield::readVaultState(shield::kProductKey), instance->buildStateChunk());
    }
}

TEST_F(Reset, KnobsUnderTheOpenBrowserStayAsTheyAre) {
    editor::toggleBrowser(instance->editor());
    const int knob = 6 + 1; // band 1 BIAS, beneath the browser panel
    const int parameter = editor::knobTable()[knob].param;
    instance->setParameter(parameter, 0.93f);
    forget();
    editor::resetAt(instance->editor(), knobX(knob), knobY(knob));
    EXPECT_EQ(value(parameter), 0.93f);
    EXPECT_TRUE(hostCalls().empty());
    editor::resetAt(instance->editor(), knobX(27), knobY(27)); // OUTPUT, in plain sight
    EXPECT_EQ(value(model::kOutput), state::defaultValue(instance->programs(), model::kOutput));
}

TEST_F(Reset, NothingElseIsReset) {
    instance->setParameter(model::kMatch, 1.0f);
    editor::resetAt(instance->editor(), 520, 20);
    editor::resetAt(instance->editor(), 700, 150); // the spectrum plot
    EXPECT_EQ(value(model::kMatch), 1.0f);
    EXPECT_TRUE(hostCalls().empty());
    EXPECT_FALSE(instance->editor().repaintPending);
}

} // namespace
} // namespace vantor::test
