#pragma once
// One plug-in instance whose editor opens in a test host window on the private virtual display,
// with the host's idle calls made by the test, as a DAW's UI loop makes them.

#include "module/editor_module.h"
#include "test_host_window.h"
#include "x11/virtual_display.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace vantor::test {

inline constexpr int kFullWidth = 1200;
inline constexpr int kFullHeight = 740;
// Time for injected input to travel to the editor's connection and be drained by idle calls;
// also longer than the double-click time, so consecutive gestures stay separate presses.
inline constexpr int kSettleMs = 450;
// Band 1's DRIVE knob and its parameter (11 + 9 x band + slot 1), the knob the input tests edit.
inline constexpr int kDriveKnobX = 65;
inline constexpr int kDriveKnobY = 402;
inline constexpr int32_t kBandOneDrive = 12;

class EditorWindowFixture : public ::testing::Test {
protected:
    explicit EditorWindowFixture(const char* modulePath) : module(modulePath) {}

    void SetUp() override {
        ASSERT_TRUE(virtualDisplay().running()) << virtualDisplay().failure();
        ASSERT_TRUE(module.ok()) << module.failure();
        ASSERT_TRUE(host.open(kFullWidth, kFullHeight));
        hostReports() = {};
    }

    void TearDown() override {
        if (host.parent() != 0) {
            host.syncHost();
        }
        EXPECT_EQ(TestHostWindow::xlibErrors(), 0) << "an X error reached the host's Xlib handler";
    }

    // Opens the editor in the host window and returns its window.
    xcb_window_t openEditor() {
        EXPECT_EQ(module.dispatch(vst2::effEditOpen, 0, 0, host.parentHandle()), 1);
        idleFor(100);
        const std::vector<xcb_window_t> children = host.childrenOf(host.parent());
        EXPECT_EQ(children.size(), 1u);
        return children.empty() ? 0 : children.front();
    }

    // effEditIdle every few milliseconds for `ms`.
    void idleFor(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            module.dispatch(vst2::effEditIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        } while (std::chrono::steady_clock::now() < end);
    }

    EditorModule module;
    TestHostWindow host;
};

} // namespace vantor::test
