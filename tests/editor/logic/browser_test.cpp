// The preset browser overlay: opening on the current program, categories, the wheel, hover rows,
// picking a program, and closing by press or Escape from both key paths.

#include "logic_fixture.h"
#include "plugin/dispatcher.h"
#include "shield/crash_vault.h"

namespace vantor::test {
namespace {

constexpr int kRow1X = 612, kRow1Y = 134;           // second program row
constexpr int kCategory3X = 300, kCategory3Y = 190; // "VOCALS & SYNTH"

class Browser : public EditorLogicTest {
protected:
    void openOn(int program) {
        instance->selectProgram(program);
        pressCentre(editor::kPresetNameRect);
        ASSERT_TRUE(instance->editor().browser.open);
        forget();
    }
};

TEST_F(Browser, OpensOnTheCurrentProgramAndClosesAgainOnTheName) {
    openOn(52);
    EXPECT_EQ(instance->editor().browser.category, 4);
    EXPECT_EQ(instance->editor().browser.hoverRow, 52);
    pressCentre(editor::kPresetNameRect); // inside the header, outside the panel
    EXPECT_FALSE(instance->editor().browser.open);
    EXPECT_EQ(instance->editor().browser.hoverRow, -1);
    EXPECT_TRUE(instance->editor().repaintPending);
}

TEST_F(Browser, PressOutsideOnlyCloses) {
    openOn(0);
    const float match = value(model::kMatch);
    pressCentre(editor::kMatchRect);
    EXPECT_FALSE(instance->editor().browser.open);
    EXPECT_EQ(value(model::kMatch), match);
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(Browser, PressOnEmptyPanelSpaceDoesNothing) {
    openOn(0);
    const struct { int x, y; } points[] = {{600, 60}, {300, 400}, {600, 114}};
    for (const auto& p : points) {
        editor::leftPress(instance->editor(), p.x, p.y);
        EXPECT_TRUE(instance->editor().browser.open) << p.x << "," << p.y;
        EXPECT_FALSE(instance->editor().repaintPending) << p.x << "," << p.y;
    }
    EXPECT_EQ(instance->editor().valueEntry.target, -1);
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(Browser, ResetEngineComesBeforeTheBrowser) {
    openOn(0);
    instance->audio().shieldTripped = true;
    editor::leftPress(instance->editor(), 600, 370);
    EXPECT_FALSE(instance->audio().shieldTripped);
    EXPECT_TRUE(instance->editor().browser.open);
}

TEST_F(Browser, CategoryPressAndWheelChooseTheListedCategory) {
    openOn(0);
    editor::leftPress(instance->editor(), kCategory3X, kCategory3Y);
    EXPECT_EQ(instance->editor().browser.category, 3);
    EXPECT_EQ(instance->editor().browser.hoverRow, -1);
    const struct { int from, steps, to; } cases[] = {{0, 1, 8}, {8, -1, 0}, {4, 1, 3}, {4, -1, 5}};
    for (const auto& c : cases) {
        instance->editor().browser.category = c.from;
        instance->editor().browser.hoverRow = 7;
        forget();
        EXPECT_TRUE(editor::wheel(instance->editor(), 5, 700, c.steps, false));
        EXPECT_EQ(instance->editor().browser.category, c.to) << c.from << " " << c.steps;
        EXPECT_EQ(instance->editor().browser.hoverRow, -1);
        EXPECT_TRUE(instance->editor().repaintPending);
        EXPECT_TRUE(hostCalls().empty());
    }
}

TEST_F(Browser, HoverRowRepaintsOnlyWhenItChanges) {
    openOn(52);
    const struct {
        int x, y;
        int row;
        bool repaint;
    } moves[] = {{kRow1X, kRow1Y, 33, true},
                 {kRow1X + 50, kRow1Y + 5, 33, false},
                 {kCategory3X, kCategory3Y, -1, true},
                 {600, 60, -1, false}};
    for (const auto& m : moves) {
        forget();
        editor::pointerMove(instance->editor(), m.x, m.y, false);
        EXPECT_EQ(instance->editor().browser.hoverRow, m.row) << m.x << "," << m.y;
        EXPECT_EQ(instance->editor().repaintPending, m.repaint) << m.x << "," << m.y;
    }
}

TEST_F(Browser, PickLoadsTheProgramReportsAllValuesInOrderAndCloses) {
    openOn(52);
    editor::leftPress(instance->editor(), kRow1X, kRow1Y);
    EXPECT_EQ(instance->currentProgram(), 33);
    EXPECT_FALSE(instance->editor().browser.open);
    EXPECT_EQ(instance->editor().browser.hoverRow, -1);
    const std::vector<HostCall> reports = automation();
    ASSERT_EQ(reports.size(), static_cast<size_t>(model::kParameterCount));
    for (int id = 0; id < model::kParameterCount; ++id) {
        EXPECT_EQ(reports[static_cast<size_t>(id)].index, id);
        EXPECT_EQ(reports[static_cast<size_t>(id)].opt, instance->programs()[33].values[id]);
    }
    EXPECT_TRUE(instance->editor().restoreAvailable);
    EXPECT_EQ(shield::readVaultState(shield::kProductKey), instance->buildStateChunk());
}

TEST_F(Browser, EscapeClosesItBeforeTheTypedEntrySeesTheKey) {
    const struct {
        const char* path;
        bool (*escape)(Vst2Instance&);
    } paths[] = {
        {"window",
         [](Vst2Instance& i) {
             return editor::keyDown(i.editor(), editor::kVkEscape, 1000);
         }},
        {"host",
         [](Vst2Instance& i) {
             return dispatchRequest(i, vst2::effEditKeyDown, 0, vst2::VKEY_ESCAPE, nullptr, 0) == 1;
         }},
        {"host character",
         [](Vst2Instance& i) {
             return dispatchRequest(i, vst2::effEditKeyDown, 27, 0, nullptr, 0) == 1;
         }},
    };
    for (const auto& p : paths) {
        openOn(0);
        instance->editor().valueEntry.target = 12;
        instance->editor().valueEntry.text.assign(1, '5');
        EXPECT_TRUE(p.escape(*instance)) << p.path;
        EXPECT_FALSE(instance->editor().browser.open) << p.path;
        EXPECT_EQ(instance->editor().browser.hoverRow, -1) << p.path;
        EXPECT_EQ(instance->editor().valueEntry.text, "5") << p.path;
        EXPECT_TRUE(instance->editor().repaintPending) << p.path;
    }
}

} // namespace
} // namespace vantor::test
