// The editor in-process, opened in a test host window that the host then hides (unmaps its
// top-level window, as hosts close their plug-in windows) or another window covers: while it
// cannot be seen no frame is composed or sent, however much sound flows, and once it can be seen
// again it shows what changed meanwhile.

#include "editor/editor_host.h"
#include "editor/layout.h"
#include "platform/clock.h"
#include "plugin/plugin_instance.h"
#include "test_host_window.h"
#include "x11/virtual_display.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace vantor::test {
namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 740;
// The power dot's centre, and its colour while the plug-in is not bypassed.
constexpr int kPowerDotX = static_cast<int>(editor::kHeaderDotCentres[editor::kPowerDot]);
constexpr int kPowerDotY = static_cast<int>(editor::kHeaderDotY);
constexpr uint32_t kPowerDotLit = 0x34D399;
// Long enough for an unmap, a map or a cover to reach the editor's connection.
constexpr int kSettleMs = 150;

intptr_t silentHost(vst2::AEffect*, int32_t, int32_t, intptr_t, void*, float) {
    return 0;
}

enum class Hiding { UnmapTopLevel, CoverTopLevel };

struct HidingCase {
    const char* name;
    bool nestedParent;
    Hiding hiding;
};

void PrintTo(const HidingCase& hiding, std::ostream* out) {
    *out << hiding.name;
}

class HiddenEditor : public ::testing::TestWithParam<HidingCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(virtualDisplay().running()) << virtualDisplay().failure();
        ASSERT_TRUE(host.open(kWidth, kHeight, GetParam().nestedParent));
        instance = std::make_unique<PluginInstance>(&silentHost);
        // Sound flows: an editor that can be seen repaints on every tick.
        instance->audio().audioIdle.store(false);
    }
    void TearDown() override {
        if (instance != nullptr) {
            editor::closeEditor(*instance);
        }
    }

    void idleFor(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            editor::idleEditor(*instance, platform::monotonicMilliseconds());
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        } while (std::chrono::steady_clock::now() < end);
    }

    void hide() {
        if (GetParam().hiding == Hiding::UnmapTopLevel) {
            host.unmapTopLevel();
        } else {
            cover.emplace();
            ASSERT_TRUE(cover->open(kWidth + 20, kHeight + 20));
        }
    }
    void show() {
        if (GetParam().hiding == Hiding::UnmapTopLevel) {
            host.mapTopLevel();
        } else {
            cover.reset();
        }
    }

    const platform::ChildWindow& window() const { return instance->editor().window; }
    xcb_window_t editorWindow() const { return static_cast<xcb_window_t>(window().nativeHandle()); }

    TestHostWindow host;
    std::optional<TestHostWindow> cover;
    std::unique_ptr<PluginInstance> instance;
};

TEST_P(HiddenEditor, SendsNoFrameWhileHiddenAndShowsTheLatestStateOnceShown) {
    ASSERT_EQ(editor::openEditor(*instance, host.parentHandle()), 1);
    idleFor(200);
    ASSERT_TRUE(window().isViewable());
    EXPECT_GE(window().presentedFrames(), 4u) << "a seen editor repaints with every tick";
    EXPECT_EQ(host.pixelAt(editorWindow(), kPowerDotX, kPowerDotY), kPowerDotLit);

    hide();
    idleFor(kSettleMs);
    EXPECT_FALSE(window().isViewable());
    const uint64_t whileHidden = window().presentedFrames();
    // The host bypasses the plug-in meanwhile and asks for a repaint, as its requests do.
    instance->audio().bypassed.store(true);
    instance->repaintEditor();
    idleFor(400);
    EXPECT_EQ(window().presentedFrames(), whileHidden) << "frames were sent to a hidden editor";

    show();
    idleFor(kSettleMs);
    EXPECT_TRUE(window().isViewable());
    EXPECT_GT(window().presentedFrames(), whileHidden);
    // The dot dims for the bypass: the frame shown was composed after the editor came back.
    const uint32_t dot = host.pixelAt(editorWindow(), kPowerDotX, kPowerDotY);
    EXPECT_NE(dot, kPowerDotLit);
    EXPECT_NE(dot, 0u) << "nothing was drawn";
}

const HidingCase kHidings[] = {
    {"TopLevelUnmapped", false, Hiding::UnmapTopLevel},
    {"TopLevelAboveTheParentUnmapped", true, Hiding::UnmapTopLevel},
    {"CoveredByAnotherWindow", false, Hiding::CoverTopLevel},
};

INSTANTIATE_TEST_SUITE_P(Hidings, HiddenEditor, ::testing::ValuesIn(kHidings),
                         [](const ::testing::TestParamInfo<HidingCase>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
} // namespace vantor::test
