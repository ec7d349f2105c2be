// The repaint tick's idle throttle and hover tracking (the pointer leaving the window included):
// the editor repaints while something can change on screen, and only then.

#include "logic_fixture.h"

namespace vantor::test {
namespace {

using Tick = EditorLogicTest;

uint64_t tickTime(int tick) {
    return 1000 + static_cast<uint64_t>(tick) * editor::kTickMs;
}

TEST_F(Tick, SilentInputStopsRepaintingAfterEighteenTicks) {
    instance->audio().audioIdle = true;
    for (int tick = 1; tick <= 18; ++tick) {
        EXPECT_TRUE(editor::repaintTick(instance->editor(), tickTime(tick))) << tick;
    }
    for (int tick = 19; tick <= 200; ++tick) {
        EXPECT_FALSE(editor::repaintTick(instance->editor(), tickTime(tick))) << tick;
    }
    editor::pointerMove(instance->editor(), 5, 700, false);
    EXPECT_TRUE(editor::repaintTick(instance->editor(), tickTime(201)));
}

TEST_F(Tick, SoundKeepsRepainting) {
    instance->audio().audioIdle = false;
    instance->editor().idleTicks = 50;
    EXPECT_TRUE(editor::repaintTick(instance->editor(), tickTime(1)));
    EXPECT_EQ(instance->editor().idleTicks, 0);
}

TEST_F(Tick, ADragNeverIdles) {
    instance->audio().audioIdle = true;
    const struct {
        int x, y;
    } starts[] = {
        {knobX(3), knobY(3)},
        {static_cast<int>(editor::xAtFrequency(editor::rawCrossoverHz(2, value(2)))), 150}};
    for (const auto& start : starts) {
        editor::leftPress(instance->editor(), start.x, start.y);
        ASSERT_TRUE(instance->editor().interaction.dragging());
        for (int tick = 1; tick <= 100; ++tick) {
            EXPECT_TRUE(editor::repaintTick(instance->editor(), tickTime(tick))) << tick;
        }
        editor::leftRelease(instance->editor());
    }
}

TEST_F(Tick, PressesRestartRepainting) {
    instance->audio().audioIdle = true;
    instance->editor().idleTicks = 100;
    editor::leftPress(instance->editor(), 5, 700);
    EXPECT_TRUE(editor::repaintTick(instance->editor(), tickTime(1)));
}

using Hover = EditorLogicTest;

TEST_F(Hover, RepaintsOnlyWhenAResultChanges) {
    const struct {
        int x, y;
        bool repaint;
    } moves[] = {
        {knobX(0), knobY(0), true},
        {knobX(0) + 3, knobY(0) - 3, false},
        {5, 700, true},
        {6, 701, false},
        {1136, 28, true},
        {1137, 27, false},
        {1156, 28, true},
        {centreX(editor::kClipRect), 20, true},
        {centreX(editor::kClipRect) + 1, 21, false},
        {600, 680, true},
        {601, 681, false},
    };
    for (const auto& m : moves) {
        forget();
        editor::pointerMove(instance->editor(), m.x, m.y, false);
        EXPECT_EQ(instance->editor().repaintPending, m.repaint) << m.x << "," << m.y;
    }
    EXPECT_EQ(instance->editor().interaction.hover.crossover(), 0);
}

TEST_F(Hover, RecoverIsNotHoveredWhileTheVaultIsEmpty) {
    ASSERT_FALSE(instance->editor().restoreAvailable);
    editor::pointerMove(instance->editor(), 810, 20, false);
    EXPECT_NE(instance->editor().interaction.hover.kind, editor::PressKind::Recover);
    EXPECT_FALSE(instance->editor().repaintPending);

    instance->storeSession();
    editor::pointerMove(instance->editor(), 811, 20, false);
    EXPECT_EQ(instance->editor().interaction.hover.kind, editor::PressKind::Recover);
    EXPECT_TRUE(instance->editor().repaintPending);
}

TEST_F(Hover, LeavingTheWindowClearsEveryResultAndRepaintsOnlyWhenOneWasLit) {
    const struct {
        const char* where;
        int x, y;
        bool lit;
    } starts[] = {
        {"knob", knobX(0), knobY(0), true},
        {"size dot", 1156, 28, true},
        {"CLIP", centreX(editor::kClipRect), 20, true},
        {"crossover readout", 600, 680, true},
        {"nothing", 5, 700, false},
    };
    for (const auto& start : starts) {
        editor::pointerMove(instance->editor(), start.x, start.y, false);
        forget();
        editor::pointerLeave(instance->editor());
        EXPECT_EQ(instance->editor().interaction.hover, editor::PressTarget{}) << start.where;
        EXPECT_EQ(instance->editor().repaintPending, start.lit) << start.where;
    }
}

TEST_F(Hover, LeavingPutsOutTheBrowserRowAndTheEngineMenuItem) {
    pressCentre(editor::kPresetNameRect);
    ASSERT_NE(instance->editor().browser.hoverRow, -1);
    forget();
    editor::pointerLeave(instance->editor());
    EXPECT_EQ(instance->editor().browser.hoverRow, -1);
    EXPECT_TRUE(instance->editor().repaintPending);
    EXPECT_TRUE(instance->editor().browser.open);
    pressCentre(editor::kPresetNameRect);

    pressCentre(editor::engineNameRect(0));
    const editor::EngineMenuState& menu = instance->editor().interaction.engineMenu;
    const editor::IntRect item = editor::engineMenuItemRect(0, 3);
    editor::pointerMove(instance->editor(), centreX(item), centreY(item), false);
    ASSERT_EQ(menu.hoverItem, 3);
    forget();
    editor::pointerLeave(instance->editor());
    EXPECT_EQ(menu.hoverItem, -1);
    EXPECT_TRUE(instance->editor().repaintPending);
    EXPECT_TRUE(menu.open);
}

TEST_F(Hover, DragsAndTheBrowserSuspendHoverTracking) {
    editor::leftPress(instance->editor(), knobX(0), knobY(0));
    editor::pointerMove(instance->editor(), 1136, 28, false);
    EXPECT_EQ(instance->editor().interaction.hover.indexOf(editor::PressKind::HeaderDot), -1);
    editor::leftRelease(instance->editor());

    pressCentre(editor::kPresetNameRect);
    editor::pointerMove(instance->editor(), 1136, 28, false);
    EXPECT_EQ(instance->editor().interaction.hover.indexOf(editor::PressKind::HeaderDot), -1);
}

} // namespace
} // namespace vantor::test
