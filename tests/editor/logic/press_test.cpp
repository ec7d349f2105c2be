// What a left-button press does: the press order, the header controls and the plain targets.

#include "editor/editor_host.h"
#include "editor/press_target.h"
#include "logic_fixture.h"
#include "plugin/dispatcher.h"
#include "shield/crash_vault.h"

namespace vantor::test {
namespace {

using editor::PressContext;
using editor::PressKind;
using editor::PressTarget;

// Crossover values 0 put the raw handles at x 112 (X1), 334 (X2) and 552 (X3).
TEST(PressOrder, FirstControlUnderThePointTakesThePress) {
    PressContext tripped;
    tripped.shieldTripped = true;
    PressContext recoverable;
    recoverable.restoreAvailable = true;
    const PressContext plain;
    const struct {
        int x, y;
        const PressContext& context;
        PressTarget expected;
    } cases[] = {
        {530, 356, tripped, {PressKind::ResetEngine, -1}},
        {670, 386, tripped, {PressKind::ResetEngine, -1}},
        {670, 386, plain, {PressKind::Knob, 12}}, // band 2 DRIVE lies under the banner
        {671, 386, tripped, {PressKind::Knob, 12}},
        {1136, 28, plain, {PressKind::HeaderDot, 0}},
        {1176, 20, plain, {PressKind::HeaderDot, 2}},
        {1000, 20, plain, {PressKind::UpdateBadge, -1}},
        {900, 20, plain, {PressKind::Feedback, -1}},
        {810, 20, plain, {PressKind::Nothing, -1}},
        {810, 20, recoverable, {PressKind::Recover, -1}},
        {230, 20, plain, {PressKind::PreviousPreset, -1}},
        {480, 20, plain, {PressKind::NextPreset, -1}},
        {300, 20, plain, {PressKind::PresetName, -1}},
        {250, 20, plain, {PressKind::Nothing, -1}},
        {520, 20, plain, {PressKind::ParameterToggle, model::kMatch}},
        {600, 20, plain, {PressKind::ParameterToggle, model::kOversmp}},
        {700, 20, plain, {PressKind::ParameterToggle, model::kSubMono}},
        {760, 20, plain, {PressKind::ParameterToggle, model::kBusClip}},
        {112, 150, plain, {PressKind::CrossoverHandle, 0}},
        {334, 150, plain, {PressKind::CrossoverHandle, 1}},
        {552, 150, plain, {PressKind::CrossoverHandle, 2}},
        {50, 150, plain, {PressKind::SelectBand, 0}},
        {200, 150, plain, {PressKind::SelectBand, 1}},
        {450, 150, plain, {PressKind::SelectBand, 2}},
        {800, 150, plain, {PressKind::SelectBand, 3}},
        {1020, 74, plain, {PressKind::SelectBand, 0}},
        {1135, 91, plain, {PressKind::SelectBand, 3}},
        {600, 680, plain, {PressKind::CrossoverReadout, 0}},
        {700, 656, plain, {PressKind::CrossoverReadout, 1}},
        {953, 703, plain, {PressKind::CrossoverReadout, 2}},
        {250, 305, plain, {PressKind::ParameterToggle, 18}},
        {250 + 294, 305, plain, {PressKind::ParameterToggle, 27}},
        {270, 305, plain, {PressKind::ParameterToggle, 19}},
        {268 + 294 * 3, 299, plain, {PressKind::ParameterToggle, 46}},
        {40, 330, plain, {PressKind::EnginePrevious, 0}},
        {270, 330, plain, {PressKind::EngineNext, 0}},
        {100, 330, plain, {PressKind::EngineName, 0}},
        {58 + 294 * 3, 326, plain, {PressKind::EngineName, 3}},
        {65, 402, plain, {PressKind::Knob, 0}},
        {460, 678, plain, {PressKind::Knob, 27}},
        {5, 700, plain, {PressKind::Nothing, -1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editor::pressTargetAt(c.x, c.y, c.context), c.expected) << c.x << "," << c.y;
    }
}

using Press = EditorLogicTest;

TEST_F(Press, ResetEngineClearsTheShieldOnlyWhileItIsTripped) {
    instance->audio().shieldTripped = true;
    editor::leftPress(instance->editor(), 670, 386);
    EXPECT_FALSE(instance->audio().shieldTripped);
    EXPECT_EQ(instance->editor().interaction.dragKnob, -1);
    EXPECT_TRUE(instance->editor().repaintPending);
    editor::leftRelease(instance->editor());

    editor::leftPress(instance->editor(), 670, 386); // now the knob beneath takes it
    EXPECT_FALSE(instance->audio().shieldTripped);
    EXPECT_EQ(instance->editor().interaction.dragKnob, 12);
}

TEST_F(Press, PowerDotTogglesBypass) {
    editor::leftPress(instance->editor(), 1136, 28);
    EXPECT_TRUE(instance->audio().bypassed);
    EXPECT_TRUE(instance->editor().repaintPending);
    editor::leftPress(instance->editor(), 1136, 28);
    EXPECT_FALSE(instance->audio().bypassed);
    EXPECT_TRUE(automation().empty());
}

// The host's bypass button and the power dot drive the same switch, so each sees the other's
// last word.
TEST_F(Press, HostBypassAndPowerDotAgree) {
    const struct {
        bool host; // else a press on the power dot
        intptr_t value;
        bool lit;
    } steps[] = {{true, 1, true}, {false, 0, false}, {false, 0, true}, {true, 0, false}};
    for (const auto& step : steps) {
        forget();
        if (step.host) {
            EXPECT_EQ(dispatchRequest(*instance, vst2::effSetBypass, 0, step.value, nullptr, 0.0f),
                      1);
        } else {
            editor::leftPress(instance->editor(), 1136, 28);
        }
        EXPECT_EQ(instance->audio().bypassed, step.lit);
        EXPECT_EQ(editor::sceneOf(instance->editor()).bypassed, step.lit);
        EXPECT_TRUE(instance->editor().repaintPending);
        EXPECT_TRUE(hostCalls().empty());
    }
}

TEST_F(Press, SizeDotSwitchesCompactAndTellsTheHost) {
    const struct {
        int16_t width, height;
        bool compact;
    } steps[] = {{960, 592, true}, {1200, 740, false}};
    for (const auto& step : steps) {
        forget();
        editor::leftPress(instance->editor(), 1156, 28);
        EXPECT_EQ(instance->editor().compact, step.compact);
        EXPECT_EQ(instance->editorRect().right, step.width);
        EXPECT_EQ(instance->editorRect().bottom, step.height);
        EXPECT_EQ(instance->editorRect().left, 0);
        EXPECT_EQ(instance->editorRect().top, 0);
        ASSERT_EQ(hostCalls().size(), 1u);
        EXPECT_EQ(hostCalls()[0].opcode, vst2::audioMasterSizeWindow);
        EXPECT_EQ(hostCalls()[0].index, step.width);
        EXPECT_EQ(hostCalls()[0].value, step.height);
    }
}

TEST_F(Press, HideDotDoesNotRepaint) {
    editor::leftPress(instance->editor(), 1176, 28);
    EXPECT_FALSE(instance->editor().repaintPending);
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(Press, HeaderTogglesFlipTheirParameterReportAndStoreTheSession) {
    for (const editor::IntRect& rect :
         {editor::kMatchRect, editor::kOversamplingRect, editor::kSubMonoRect, editor::kClipRect}) {
        const PressTarget target =
            editor::pressTargetAt(centreX(rect), centreY(rect), PressContext{});
        const float before = value(target.index);
        forget();
        pressCentre(rect);
        const float expected = before >= 0.5f ? 0.0f : 1.0f;
        EXPECT_EQ(value(target.index), expected);
        ASSERT_EQ(automation().size(), 1u);
        EXPECT_EQ(automation()[0].index, target.index);
        EXPECT_EQ(automation()[0].opt, expected);
        EXPECT_EQ(shield::readVaultState(shield::kProductKey), instance->buildStateChunk());
    }
}

TEST_F(Press, RecoverIsAbsentWhileTheVaultIsEmptyAndLoadsItsStateOtherwise) {
    ASSERT_FALSE(instance->editor().restoreAvailable);
    instance->setParameter(12, 0.9f);
    editor::leftPress(instance->editor(), 810, 20);
    EXPECT_EQ(value(12), 0.9f);

    instance->storeSession(); // the vault now keeps 0.9
    ASSERT_TRUE(instance->editor().restoreAvailable);
    instance->setParameter(12, 0.1f);
    forget();
    editor::leftPress(instance->editor(), 810, 20);
    EXPECT_EQ(value(12), 0.9f);
    EXPECT_TRUE(instance->editor().repaintPending);
}

TEST_F(Press, PresetArrowsWrapWithoutParameterReports) {
    pressCentre(editor::kPreviousPresetRect);
    EXPECT_EQ(instance->currentProgram(), static_cast<int>(instance->programs().size()) - 1);
    pressCentre(editor::kNextPresetRect);
    EXPECT_EQ(instance->currentProgram(), 0);
    EXPECT_TRUE(automation().empty());
    EXPECT_TRUE(instance->editor().restoreAvailable);
}

TEST_F(Press, PressesSetOrClearTheEntryTargetAndTheSelectedBand) {
    instance->editor().valueEntry.text = "12";
    const int x2Handle = static_cast<int>(
        editor::xAtFrequency(editor::rawCrossoverHz(model::kXOver2, value(model::kXOver2))));
    const struct {
        int x, y;
        int target;
        int band;
        bool draggingKnob, draggingCrossover;
        bool keepsText;
    } cases[] = {
        {knobX(14), knobY(14), 32, 2, true, false, false}, // band 2 DYN
        {600, 680, 0, 2, false, false, false},             // X1 readout
        {knobX(25), knobY(25), 4, 2, true, false, false},  // ALL DRIVE keeps the band
        {1020 + 38, 80, 4, 1, false, false, true},         // band tab B2 keeps the entry
        {x2Handle, 150, 1, 1, false, true, false},         // X2 handle
        {5, 700, -1, 1, false, false, false},              // nothing
    };
    for (const auto& c : cases) {
        editor::leftPress(instance->editor(), c.x, c.y);
        EXPECT_EQ(instance->editor().valueEntry.target, c.target) << c.x << "," << c.y;
        EXPECT_EQ(instance->editor().valueEntry.text, c.keepsText ? "12" : "") << c.x << "," << c.y;
        EXPECT_EQ(instance->editor().selectedBand, c.band) << c.x << "," << c.y;
        EXPECT_EQ(instance->editor().interaction.dragKnob >= 0, c.draggingKnob);
        EXPECT_EQ(instance->editor().interaction.dragCrossover >= 0, c.draggingCrossover);
        editor::leftRelease(instance->editor());
        instance->editor().valueEntry.text = "12";
    }
}

TEST_F(Press, EmptySpectrumSelectsTheBandOfTheRawCrossovers) {
    // X1 at 500 Hz and X2 at 500 Hz: band 1 is empty although the display spaces the handles.
    instance->setParameter(model::kXOver1, 1.0f);
    instance->setParameter(model::kXOver2, 0.25f);
    instance->setParameter(model::kXOver3, 0.0f);
    const struct {
        int x;
        int band;
    } cases[] = {{400, 0}, {440, 2}, {700, 3}};
    for (const auto& c : cases) {
        editor::leftPress(instance->editor(), c.x, 150);
        EXPECT_EQ(instance->editor().selectedBand, c.band) << c.x;
        EXPECT_EQ(instance->editor().interaction.dragCrossover, -1);
    }
}

} // namespace
} // namespace vantor::test
