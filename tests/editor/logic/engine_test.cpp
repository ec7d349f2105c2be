// A band's engine: the arrows step through the sixteen engines, the engine name opens the menu
// overlay, and the menu either picks an engine or is dismissed without changing anything.

#include "editor/press_target.h"
#include "logic_fixture.h"
#include "model/parameter_mapping.h"
#include "plugin/dispatcher.h"
#include "shield/crash_vault.h"

#include <functional>

namespace vantor::test {
namespace {

using editor::engineMenuItemRect;

constexpr int kBand = 2;
constexpr int kTypeParameter = 11 + 9 * kBand;

using Engines = EditorLogicTest;

TEST_F(Engines, ArrowsStepAndWrap) {
    const struct {
        int from;
        bool next;
        int to;
    } cases[] = {{0, false, 15}, {15, true, 0}, {6, true, 7}, {6, false, 5}};
    for (const auto& c : cases) {
        instance->setParameter(kTypeParameter, model::engineValue(c.from));
        instance->editor().selectedBand = 0;
        forget();
        pressCentre(c.next ? editor::engineNextRect(kBand) : editor::enginePreviousRect(kBand));
        EXPECT_EQ(value(kTypeParameter), (c.to + 0.5f) / 16) << c.from;
        EXPECT_EQ(instance->editor().selectedBand, kBand);
        ASSERT_EQ(automation().size(), 1u);
        EXPECT_EQ(automation()[0].index, kTypeParameter);
        EXPECT_TRUE(instance->editor().restoreAvailable);
    }
}

TEST_F(Engines, MenuOpensOnTheEngineNameAndTracksTheItemUnderThePointer) {
    pressCentre(editor::engineNameRect(kBand));
    const editor::EngineMenuState& menu = instance->editor().interaction.engineMenu;
    ASSERT_TRUE(menu.open);
    EXPECT_EQ(menu.band, kBand);
    EXPECT_EQ(menu.hoverItem, -1);
    EXPECT_TRUE(hostCalls().empty());

    const editor::IntRect item9 = engineMenuItemRect(kBand, 9);
    const editor::IntRect item7 = engineMenuItemRect(kBand, 7);
    const struct {
        int x, y;
        int hover;
        bool repaint;
    } moves[] = {
        {centreX(item9), centreY(item9), 9, true},    {item9.left, item9.top, 9, false},
        {centreX(item7), item7.bottom + 2, -1, true}, // the separator
        {centreX(item7), item7.bottom - 1, 7, true},  {item7.right, centreY(item7), -1, true},
    };
    for (const auto& m : moves) {
        forget();
        editor::pointerMove(instance->editor(), m.x, m.y, false);
        EXPECT_EQ(menu.hoverItem, m.hover) << m.x << "," << m.y;
        EXPECT_EQ(instance->editor().repaintPending, m.repaint) << m.x << "," << m.y;
        EXPECT_EQ(instance->editor().interaction.hover, editor::PressTarget{});
    }
}

TEST_F(Engines, MenuPicksTheEngineReportsAndStoresTheSession) {
    for (const int engine : {0, 9, 15}) {
        pressCentre(editor::engineNameRect(kBand));
        instance->editor().selectedBand = 0;
        instance->editor().idleTicks = 7;
        forget();
        pressCentre(engineMenuItemRect(kBand, engine));
        EXPECT_FALSE(instance->editor().interaction.engineMenu.open);
        EXPECT_EQ(value(kTypeParameter), (engine + 0.5f) * 0.0625f);
        EXPECT_EQ(instance->editor().selectedBand, kBand);
        EXPECT_EQ(instance->editor().idleTicks, 0);
        EXPECT_TRUE(instance->editor().repaintPending);
        ASSERT_EQ(automation().size(), 1u);
        EXPECT_EQ(automation()[0].index, kTypeParameter);
        EXPECT_EQ(automation()[0].opt, (engine + 0.5f) * 0.0625f);
        EXPECT_TRUE(instance->editor().restoreAvailable);
        EXPECT_EQ(shield::readVaultState(shield::kProductKey), instance->buildStateChunk());
    }
}

TEST_F(Engines, DismissedMenuChangesNothing) {
    const editor::IntRect item7 = engineMenuItemRect(kBand, 7);
    const editor::IntRect bounds = editor::engineMenuBounds(kBand);
    const struct {
        const char* what;
        std::function<void(PluginInstance&)> dismiss;
    } cases[] = {
        {"separator",
         [&](PluginInstance& i) {
             editor::leftPress(i.editor(), item7.left, item7.bottom + 3);
         }},
        {"padding",
         [&](PluginInstance& i) {
             editor::leftPress(i.editor(), bounds.left + 5, bounds.top + 1);
         }},
        {"outside, on MATCH",
         [](PluginInstance& i) {
             editor::leftPress(i.editor(), 520, 20);
         }},
        {"outside, on a knob",
         [](PluginInstance& i) {
             editor::leftPress(i.editor(), 65, 402);
         }},
        {"Escape",
         [](PluginInstance& i) {
             editor::keyDown(i.editor(), editor::kVkEscape, 1000);
         }},
        {"wheel",
         [](PluginInstance& i) {
             editor::wheel(i.editor(), 65, 402, 1, false);
         }},
        {"double-click",
         [](PluginInstance& i) {
             editor::resetAt(i.editor(), 65, 402);
         }},
    };
    for (const auto& c : cases) {
        pressCentre(editor::engineNameRect(kBand));
        instance->editor().selectedBand = 0;
        instance->editor().valueEntry.target = 5;
        const ParameterValues before = instance->parameterValues();
        forget();
        c.dismiss(*instance);
        EXPECT_FALSE(instance->editor().interaction.engineMenu.open) << c.what;
        EXPECT_EQ(instance->parameterValues(), before) << c.what;
        EXPECT_TRUE(hostCalls().empty()) << c.what;
        EXPECT_EQ(instance->editor().selectedBand, 0) << c.what;
        EXPECT_EQ(instance->editor().valueEntry.target, 5) << c.what;
        EXPECT_FALSE(instance->editor().interaction.dragging()) << c.what;
        EXPECT_TRUE(instance->editor().repaintPending) << c.what;
        EXPECT_FALSE(instance->editor().restoreAvailable) << c.what;
    }
}

TEST_F(Engines, EscapeAndWheelReportThemselvesUsedWhileTheMenuIsOpen) {
    pressCentre(editor::engineNameRect(kBand));
    EXPECT_TRUE(editor::keyDown(instance->editor(), editor::kVkEscape, 1000));
    pressCentre(editor::engineNameRect(kBand));
    EXPECT_TRUE(editor::wheel(instance->editor(), 5, 700, 1, false)); // even over empty space
    EXPECT_FALSE(instance->editor().interaction.engineMenu.open);
}

TEST_F(Engines, HostEscapeDismissesTheMenuBeforeTheBrowser) {
    editor::toggleBrowser(instance->editor());
    instance->editor().interaction.engineMenu = {true, kBand, 3};
    EXPECT_EQ(dispatchRequest(*instance, vst2::effEditKeyDown, 0, vst2::VKEY_ESCAPE, nullptr, 0),
              1);
    EXPECT_FALSE(instance->editor().interaction.engineMenu.open);
    EXPECT_TRUE(instance->editor().browser.open);
    EXPECT_EQ(dispatchRequest(*instance, vst2::effEditKeyDown, 27, 0, nullptr, 0), 1);
    EXPECT_FALSE(instance->editor().browser.open);
}

} // namespace
} // namespace vantor::test
