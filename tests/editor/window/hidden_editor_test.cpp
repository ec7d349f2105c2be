// The editor in-process, opened in a test host window that the host then hides (unmaps its
// top-level window, as hosts close their plug-in windows) or another window covers: while it
// cannot be seen no frame is composed or sent, however much sound flows, and once it can be seen
// again it shows what changed meanwhile.

#include "editor/editor_host.h"
#include "editor/layout.h"
#include "platform/clock.h"
#include "plugin/vst2_instance.h"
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
// The longest a loaded machine may take to bring an unmap, a map or a cover to the editor's
// connection, or to compose a few frames; waits end as soon as what they wait for is there.
constexpr int kPatienceMs = 3000;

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
        instance = std::make_unique<Vst2Instance>(&silentHost);
        // Sound flows: an editor that can be seen repaints on every tick.
        instance->audio().audioIdle.store(false);
    }
    void TearDown() override {
        if (instance != nullptr) {
            editor::closeEditor(instance->editor());
        }
    }

    void idleFor(int ms) {
        idleUntil([] { return false; }, ms);
    }
    // Idle calls until `done` holds, for kPatienceMs at most; whether it held.
    template <typename Done> bool idleUntil(Done done, int ms = kPatienceMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            editor::idleEditor(instance->editor(), platform::monotonicMilliseconds());
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        } while (std::chrono::steady_clock::now() < end);
        return false;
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
    uint32_t powerDot() {
        return host.pixelAt(static_cast<xcb_window_t>(window().nativeHandle()), kPowerDotX,
                            kPowerDotY);
    }

    TestHostWindow host;
    std::optional<TestHostWindow> cover;
    std::unique_ptr<Vst2Instance> instance;
};

TEST_P(HiddenEditor, SendsNoFrameWhileHiddenAndShowsTheLatestStateOnceShown) {
    ASSERT_EQ(editor::openEditor(instance->editor(), host.parentHandle()), 1);
    EXPECT_TRUE(idleUntil([&] { return window().presentCounters().frames >= 4; }))
        << "a seen editor repaints with every tick";
    ASSERT_TRUE(window().isViewable());
    EXPECT_TRUE(idleUntil([&] { return powerDot() == kPowerDotLit; }));

    hide();
    ASSERT_TRUE(idleUntil([&] { return !window().isViewable(); }));
    const uint64_t whileHidden = window().presentCounters().frames;
    // The host bypasses the plug-in meanwhile and asks for a repaint, as its requests do.
    instance->audio().bypassed.store(true);
    instance->repaintEditor();
    idleFor(400);
    EXPECT_EQ(window().presentCounters().frames, whileHidden) << "frames were sent to a hidden editor";

    show();
    ASSERT_TRUE(idleUntil([&] { return window().presentCounters().frames > whileHidden; }));
    EXPECT_TRUE(window().isViewable());
    // The dot dims for the bypass: the frame shown was composed after the editor came back.
    EXPECT_TRUE(idleUntil([&] { return powerDot() != kPowerDotLit && powerDot() != 0; }))
        << "the shown frame is stale or empty";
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
