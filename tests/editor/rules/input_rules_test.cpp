// What the editor's rules ask of their plug-in, and in which order: every completed edit is
// reported and then stored once, a program choice reports its values before the program change,
// the header's flags change only the audio thread's shared flags, and the service buttons open
// the plug-in's windows.

#include "editor/editor_host.h"
#include "editor/editor_input.h"
#include "editor/layout.h"
#include "editor/program_choice.h"
#include "recording_plugin.h"

#include <functional>
#include <gtest/gtest.h>

namespace vantor::test {
namespace {

using editor::EditorWindow;

// Public members: the case tables' lambdas act on the fixture from outside.
class InputRules : public ::testing::Test {
public:
    InputRules() { editor.plugin = plugin.link(); }

    static int centreX(const editor::IntRect& r) { return (r.left + r.right) / 2; }
    static int centreY(const editor::IntRect& r) { return (r.top + r.bottom) / 2; }
    void pressCentre(const editor::IntRect& r) {
        editor::leftPress(editor, centreX(r), centreY(r));
    }
    static int knobX(int order) {
        return static_cast<int>(editor::knobTable()[static_cast<size_t>(order)].cx);
    }
    static int knobY(int order) {
        return static_cast<int>(editor::knobTable()[static_cast<size_t>(order)].cy);
    }
    void pressHeaderDot(int dot) {
        editor::leftPress(editor,
                          static_cast<int>(editor::kHeaderDotCentres[static_cast<size_t>(dot)]),
                          static_cast<int>(editor::kHeaderDotY));
    }

    RecordingPlugin plugin;
    EditorWindow editor;
};

TEST_F(InputRules, EveryCompletedEditIsReportedThenStoredOnce) {
    const int driveKnob = editor::knobTable()[0].param;
    const struct Case {
        const char* name;
        std::function<void(InputRules&)> act;
        int parameter;
    } cases[] = {
        {"knob reset", [](InputRules& t) { editor::resetAt(t.editor, knobX(0), knobY(0)); },
         driveKnob},
        {"wheel", [](InputRules& t) { editor::wheel(t.editor, knobX(0), knobY(0), 1, false); },
         driveKnob},
        {"MATCH toggle", [](InputRules& t) { t.pressCentre(editor::kMatchRect); }, model::kMatch},
        {"engine arrow",
         [](InputRules& t) {
             editor::leftPress(t.editor, centreX(editor::engineNextRect(1)),
                               centreY(editor::engineNextRect(1)));
         },
         model::bandParameter(1, model::kSlotTyp)},
        {"typed value",
         [](InputRules& t) {
             t.editor.valueEntry.target = model::kOutput;
             t.editor.valueEntry.text = "-6";
             editor::keyDown(t.editor, editor::kVkReturn, 1000);
         },
         model::kOutput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plugin.calls.clear();
        editor.repaintPending = false;
        c.act(*this);
        ASSERT_EQ(plugin.calls.size(), 2u);
        EXPECT_EQ(plugin.calls[0].call, PluginCall::SetParameter);
        EXPECT_EQ(plugin.calls[0].index, c.parameter);
        EXPECT_EQ(plugin.calls[1].call, PluginCall::StoreSession);
        EXPECT_TRUE(editor.repaintPending);
    }
}

TEST_F(InputRules, ADragReportsEveryMoveAndStoresOnceAtItsEnd) {
    editor::leftPress(editor, knobX(0), knobY(0));
    for (int step = 1; step <= 3; ++step) {
        editor::pointerMove(editor, knobX(0), knobY(0) - 10 * step, false);
    }
    EXPECT_EQ(plugin.count(PluginCall::StoreSession), 0u);
    editor::leftRelease(editor);
    ASSERT_EQ(plugin.calls.size(), 4u);
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(plugin.calls[static_cast<size_t>(step)].call, PluginCall::SetParameter);
        EXPECT_FLOAT_EQ(plugin.calls[static_cast<size_t>(step)].value, 0.0625f * (step + 1));
    }
    EXPECT_EQ(plugin.calls.back().call, PluginCall::StoreSession);
}

TEST_F(InputRules, ABrowserPickReportsEveryValueThenTheProgramThenStores) {
    plugin.program = 52;
    editor::toggleBrowser(editor);
    ASSERT_TRUE(editor.browser.open);
    editor::clickBrowserProgram(editor, 1); // second program of the category
    ASSERT_EQ(plugin.calls.size(), static_cast<size_t>(model::kParameterCount) + 3);
    EXPECT_EQ(plugin.calls.front(), (RecordedCall{PluginCall::SelectProgram, 33, 0.0f}));
    for (int id = 0; id < model::kParameterCount; ++id) {
        const RecordedCall& report = plugin.calls[static_cast<size_t>(id) + 1];
        EXPECT_EQ(report.call, PluginCall::ReportAutomation);
        EXPECT_EQ(report.index, id);
        EXPECT_EQ(report.value, plugin.programTable[33].values[static_cast<size_t>(id)]);
    }
    EXPECT_EQ(plugin.calls[plugin.calls.size() - 2].call, PluginCall::ReportProgramChange);
    EXPECT_EQ(plugin.calls.back().call, PluginCall::StoreSession);
    EXPECT_FALSE(editor.browser.open);
}

TEST_F(InputRules, HeaderSwitchesChangeOnlyTheSharedAudioFlags) {
    pressHeaderDot(editor::kPowerDot);
    EXPECT_TRUE(plugin.bypassed);
    pressHeaderDot(editor::kPowerDot);
    EXPECT_FALSE(plugin.bypassed);
    plugin.shieldTripped = true;
    pressCentre(editor::kResetEngineBounds);
    EXPECT_FALSE(plugin.shieldTripped);
    EXPECT_TRUE(plugin.calls.empty());
}

TEST_F(InputRules, HoverIsThePressTargetWithoutTheShieldBanner) {
    plugin.shieldTripped = true; // "RESET ENGINE" lies over band 2's DRIVE knob
    editor::pointerMove(editor, 670, 386, false);
    EXPECT_EQ(editor.interaction.hover, (editor::PressTarget{editor::PressKind::Knob, 12}));
    editor::pointerMove(editor, centreX(editor::kClipRect), centreY(editor::kClipRect), false);
    EXPECT_EQ(editor.interaction.hover,
              (editor::PressTarget{editor::PressKind::ParameterToggle, model::kBusClip}));
    EXPECT_TRUE(plugin.calls.empty());
}

TEST_F(InputRules, RecoverReportsAProgramChangeOnlyWhenTheKeptStateHoldsAnother) {
    const struct Case {
        const char* name;
        std::string kept;
        bool accepted;
        int programInChunk;
        std::vector<PluginCall> calls;
    } cases[] = {
        {"nothing kept", "", true, 7, {}},
        {"rejected", "junk", false, 7, {PluginCall::ApplyChunk}},
        {"the current program", "chunk", true, 0, {PluginCall::ApplyChunk}},
        {"another program",
         "chunk",
         true,
         7,
         {PluginCall::ApplyChunk, PluginCall::ReportProgramChange}},
    };
    editor.restoreAvailable = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plugin.program = 0;
        plugin.kept = c.kept;
        plugin.acceptChunks = c.accepted;
        plugin.programInChunk = c.programInChunk;
        plugin.calls.clear();
        pressCentre(editor::kRecoverRect);
        std::vector<PluginCall> made;
        for (const RecordedCall& recorded : plugin.calls) {
            made.push_back(recorded.call);
        }
        EXPECT_EQ(made, c.calls);
    }
}

TEST_F(InputRules, ServiceButtonsAndTheSizeDotAskThePlugin) {
    const struct Case {
        const char* name;
        std::function<void(InputRules&)> act;
        RecordedCall expected;
    } cases[] = {
        {"UPDATE",
         [](InputRules& t) { t.pressCentre(editor::kUpdateBadgeRect); },
         {PluginCall::OpenUpdatePanel, 0, 0.0f}},
        {"FEEDBACK",
         [](InputRules& t) { t.pressCentre(editor::kFeedbackRect); },
         {PluginCall::StartDiagnosticReport, 0, 0.0f}},
        {"size dot to compact",
         [](InputRules& t) { t.pressHeaderDot(editor::kSizeDot); },
         {PluginCall::ResizeEditor, 960, 592.0f}},
        {"size dot back",
         [](InputRules& t) { t.pressHeaderDot(editor::kSizeDot); },
         {PluginCall::ResizeEditor, 1200, 740.0f}},
        {"close",
         [](InputRules& t) { editor::closeEditor(t.editor); },
         {PluginCall::CloseServiceWindows, 0, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plugin.calls.clear();
        c.act(*this);
        ASSERT_EQ(plugin.calls.size(), 1u);
        EXPECT_EQ(plugin.calls.front(), c.expected);
    }
}

} // namespace
} // namespace vantor::test
