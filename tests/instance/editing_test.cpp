// Edits from the user: automation reports to the host, crash-vault writes, typed values and
// program navigation.

#include "editor/editor_input.h"
#include "editor/program_choice.h"
#include "instance_fixture.h"
#include "plugin/dispatcher.h"
#include "shield/crash_vault.h"

#include <cmath>

namespace vantor::test {
namespace {

using Editing = InstanceTest;

TEST_F(Editing, EditorChangesAreClampedStoredAndReported) {
    const struct {
        int index;
        float value;
        float reported;
    } cases[] = {
        {12, 0.25f, 0.25f}, {12, 1.7f, 1.0f}, {12, -3.0f, 0.0f}, {99, 0.5f, 0.5f}, {12, NAN, 0.0f}};
    for (const auto& c : cases) {
        hostReports().clear();
        instance->setParameterFromEditor(c.index, c.value);
        ASSERT_EQ(hostReports().size(), 1u);
        EXPECT_EQ(hostReports()[0].index, c.index);
        EXPECT_EQ(hostReports()[0].value, c.reported);
        if (c.index < model::kParameterCount) {
            EXPECT_EQ(instance->getParameter(c.index), c.reported);
        }
    }
}

TEST_F(Editing, HostChangesAreNotReportedBack) {
    instance->setParameter(12, 0.5f);
    instance->selectProgram(7);
    EXPECT_TRUE(hostReports().empty());
}

TEST_F(Editing, StepsWrapAndStoreTheSession) {
    editor::previousProgram(instance->editor());
    EXPECT_EQ(instance->currentProgram(), 71);
    editor::nextProgram(instance->editor());
    EXPECT_EQ(instance->currentProgram(), 0);
    EXPECT_TRUE(instance->editor().restoreAvailable);
    EXPECT_EQ(shield::readVaultState(shield::kProductKey), instance->buildStateChunk());
    EXPECT_TRUE(hostReports().empty());
}

TEST_F(Editing, BrowserPickReportsEveryParameterAndCloses) {
    instance->selectProgram(52);
    editor::toggleBrowser(instance->editor());
    EXPECT_TRUE(instance->editor().browser.open);
    EXPECT_EQ(instance->editor().browser.category, 4);
    EXPECT_EQ(instance->editor().browser.hoverRow, 52);

    editor::clickBrowserProgram(instance->editor(), 1); // second program of "EXTREME & FX"
    EXPECT_EQ(instance->currentProgram(), 33);
    EXPECT_FALSE(instance->editor().browser.open);
    ASSERT_EQ(hostReports().size(), static_cast<std::size_t>(model::kParameterCount));
    for (int id = 0; id < model::kParameterCount; ++id) {
        EXPECT_EQ(hostReports()[static_cast<std::size_t>(id)].index, id);
        EXPECT_EQ(hostReports()[static_cast<std::size_t>(id)].value, instance->getParameter(id));
    }
    EXPECT_EQ(shield::readVaultState(shield::kProductKey), instance->buildStateChunk());
}

TEST_F(Editing, HostEscapeClosesTheBrowserAndKeepsTheTypedText) {
    instance->editor().valueEntry.target = 10;
    instance->editor().valueEntry.text = "-6";
    editor::toggleBrowser(instance->editor());
    EXPECT_EQ(dispatchRequest(*instance, vst2::effEditKeyDown, 0, vst2::VKEY_ESCAPE, nullptr, 0),
              1);
    EXPECT_FALSE(instance->editor().browser.open);
    EXPECT_EQ(instance->editor().valueEntry.text, "-6");
}

TEST_F(Editing, HostKeysTypeAndCommitAValue) {
    instance->editor().valueEntry.target = 10; // Output
    const struct {
        int32_t character;
        intptr_t key;
    } keys[] = {{0, vst2::VKEY_SUBTRACT}, {0, vst2::VKEY_NUMPAD0 + 6}};
    for (const auto& k : keys) {
        EXPECT_EQ(dispatchRequest(*instance, vst2::effEditKeyDown, k.character, k.key, nullptr, 0),
                  1);
    }
    EXPECT_EQ(instance->editor().valueEntry.text, "-6");
    EXPECT_EQ(dispatchRequest(*instance, vst2::effEditKeyDown, 0, vst2::VKEY_RETURN, nullptr, 0),
              1);
    EXPECT_FLOAT_EQ(instance->getParameter(10), 0.4f);
    EXPECT_TRUE(instance->editor().valueEntry.text.empty());
    EXPECT_EQ(instance->editor().valueEntry.target, 10);
    ASSERT_EQ(hostReports().size(), 1u);
    EXPECT_EQ(hostReports()[0].index, 10);
    EXPECT_TRUE(instance->editor().restoreAvailable);
}

TEST_F(Editing, CommittingALoneSignChangesNothing) {
    instance->editor().valueEntry.target = 10;
    const float before = instance->getParameter(10);
    dispatchRequest(*instance, vst2::effEditKeyDown, '-', 0, nullptr, 0);
    EXPECT_EQ(dispatchRequest(*instance, vst2::effEditKeyDown, 0, vst2::VKEY_ENTER, nullptr, 0), 1);
    EXPECT_EQ(instance->getParameter(10), before);
    EXPECT_TRUE(instance->editor().valueEntry.text.empty());
    EXPECT_TRUE(hostReports().empty());
}

TEST_F(Editing, TypedValuesForSwitchesAreNotAccepted) {
    EXPECT_FALSE(editor::commitTypedValue(instance->editor(), 5, 1.0f));
    EXPECT_FALSE(editor::commitTypedValue(instance->editor(), 47, 1.0f));
    EXPECT_TRUE(hostReports().empty());
}

TEST_F(Editing, ChunkLoadSetsTheBrowserCategory) {
    Vst2Instance other(&recordingHost);
    other.selectProgram(60);
    const std::string text = other.buildStateChunk();
    ASSERT_TRUE(instance->applyStateChunk(text.data(), text.size()));
    EXPECT_EQ(instance->currentProgram(), 60);
    EXPECT_EQ(instance->editor().browser.category, 7);
}

TEST_F(Editing, SnapshotNamesTheCurrentProgram) {
    instance->selectProgram(11);
    instance->changeSampleRate(48000);
    const std::string json = instance->buildSnapshotJson();
    EXPECT_NE(json.find("\"preset\":\"12 808 Club Translator\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"sampleRate\":48000"), std::string::npos) << json;
}

} // namespace
} // namespace vantor::test
