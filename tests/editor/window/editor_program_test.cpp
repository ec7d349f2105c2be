// Programs chosen in the real module's editor, as the host sees them through the ABI: the program
// it reads follows the editor, and each choice is announced with one audioMasterUpdateDisplay,
// after the automation reports that came with it; the host's own program changes are not.

#include "home/temporary_config_home.h"
#include "window_fixture.h"

namespace vantor::test {
namespace {

constexpr int kLeftButton = 1;
constexpr int kHeaderY = 28;
constexpr int kPreviousPresetX = 236;
constexpr int kPresetNameX = 360;
constexpr int kNextPresetX = 490;
constexpr int kRecoverX = 840;
constexpr int kSecondBrowserRowX = 612, kSecondBrowserRowY = 134;
constexpr std::size_t kParameterCount = 47;

class EditorPrograms : public EditorWindowFixture {
protected:
    EditorPrograms() : EditorWindowFixture(VANTOR_PLUGIN_MODULE) {}

    // The crash vault of this test alone: RECOVER must find what this test stored.
    void SetUp() override {
        ASSERT_FALSE(configHome.path().empty());
        EditorWindowFixture::SetUp();
    }

    void clickAndSettle(xcb_window_t editor, int x, int y) {
        host.click(editor, x, y, kLeftButton);
        idleFor(kSettleMs);
    }
    intptr_t program() { return module.dispatch(vst2::effGetProgram); }

    test::TemporaryConfigHome configHome;
};

TEST_F(EditorPrograms, EachProgramTheEditorChoosesIsAnnouncedToTheHost) {
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    const std::vector<std::size_t>& updates = hostReports().displayUpdates;

    clickAndSettle(editor, kNextPresetX, kHeaderY);
    EXPECT_EQ(program(), 1);
    ASSERT_EQ(updates.size(), 1u);
    clickAndSettle(editor, kPreviousPresetX, kHeaderY); // the vault now keeps program 0
    EXPECT_EQ(program(), 0);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_TRUE(hostReports().automation.empty()); // the arrows report no values

    // The host's own choice is not announced back to it.
    EXPECT_EQ(module.dispatch(vst2::effSetProgram, 0, 5), 1);
    idleFor(50);
    EXPECT_EQ(updates.size(), 2u);

    clickAndSettle(editor, kRecoverX, kHeaderY);
    EXPECT_EQ(program(), 0);
    ASSERT_EQ(updates.size(), 3u);

    clickAndSettle(editor, kPresetNameX, kHeaderY); // the browser opens on program 0's category
    clickAndSettle(editor, kSecondBrowserRowX, kSecondBrowserRowY);
    EXPECT_NE(program(), 0);
    ASSERT_EQ(updates.size(), 4u);
    // After all 47 values of the picked program.
    EXPECT_EQ(hostReports().automation.size(), kParameterCount);
    EXPECT_EQ(updates[3], hostReports().automation.size());
}

} // namespace
} // namespace vantor::test
