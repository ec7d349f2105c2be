// The hide dot under a reparenting window manager (twm, on a second virtual display of this
// test's own, so no other test meets a window manager): the host's top-level window sits in the
// manager's frame; the dot withdraws the host's window, frame and all, and the host's ordinary
// map request brings it back with the editor drawn in it.

#include "editor/layout.h"
#include "home/restored_variable.h"
#include "window_fixture.h"
#include "x11/window_manager.h"

namespace vantor::test {
namespace {

constexpr int kHideDotX = static_cast<int>(editor::kHeaderDotCentres[editor::kHideDot]);
constexpr int kSizeDotX = static_cast<int>(editor::kHeaderDotCentres[editor::kSizeDot]);
constexpr int kHeaderDotY = static_cast<int>(editor::kHeaderDotY);
constexpr uint32_t kSizeDotColour = 0xF5B848;
constexpr int kLeftButton = 1;

// The display the test runs on, named by DISPLAY while it lives. The process's shared display
// starts first, so that the window fixture's own look at it later changes DISPLAY no more.
class ManagedDisplay {
protected:
    VirtualDisplay& shared = virtualDisplay();
    test::RestoredVariable savedDisplay{"DISPLAY"};
    VirtualDisplay display;
    WindowManager manager;
};

// A base of its own, so that the display outlives the module's and the host's connections.
class ManagedHostWindow : protected ManagedDisplay, public EditorWindowFixture {
protected:
    ManagedHostWindow() : EditorWindowFixture(VANTOR_PLUGIN_MODULE) {}

    void SetUp() override {
        ASSERT_TRUE(display.running()) << display.failure();
        ASSERT_TRUE(manager.running()) << "twm did not start (scripts/install-deps.sh installs it)";
        EditorWindowFixture::SetUp();
        // The manager takes the host's window into a frame of its own.
        for (int waited = 0; waited < 3000 && !isFramed(); waited += 20) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(isFramed());
    }

    bool isFramed() {
        return host.parentOf(host.topLevel()) != host.rootWindow() &&
               host.isViewable(host.topLevel());
    }
};

TEST_F(ManagedHostWindow, HideDotWithdrawsTheHostWindowAndMappingItAgainShowsTheEditor) {
    const xcb_window_t frame = host.parentOf(host.topLevel());
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    idleFor(kSettleMs);
    ASSERT_EQ(host.pixelAt(editor, kSizeDotX, kHeaderDotY), kSizeDotColour);

    host.click(editor, kHideDotX, kHeaderDotY, kLeftButton);
    idleFor(kSettleMs);
    EXPECT_FALSE(host.isMapped(host.topLevel())) << "the host's own window is still mapped";
    EXPECT_FALSE(host.isViewable(frame)) << "the manager's frame is still shown";

    host.mapTopLevel();
    idleFor(kSettleMs);
    EXPECT_TRUE(host.isViewable(host.topLevel()));
    ASSERT_TRUE(host.isViewable(editor));
    EXPECT_EQ(host.pixelAt(editor, kSizeDotX, kHeaderDotY), kSizeDotColour);
}

} // namespace
} // namespace vantor::test
