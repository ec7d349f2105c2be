// Frames sent to a real window on the private display, by the editor's pipeline, through shared
// memory and through put-image requests (VANTOR_NO_MITSHM): a still editor sends nothing, moving
// audio sends only its rectangles, a held-back present goes out with the next one, and what the
// window shows is the frame buffer.

#include "editor/editor_paint.h"
#include "platform/child_window.h"
#include "state/factory_presets.h"
#include "test_host_window.h"
#include "x11/virtual_display.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <xcb/xcb.h>

namespace vantor::test {
namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 740;

class FrameUpload : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(virtualDisplay().running()) << virtualDisplay().failure();
        if (!shared()) {
            setenv("VANTOR_NO_MITSHM", "1", 1);
        }
        ASSERT_TRUE(host.open(kWidth, kHeight));
        ASSERT_TRUE(window.open(host.parent(), kWidth, kHeight, "upload"));
        unsetenv("VANTOR_NO_MITSHM");
        scene.programs = &programs;
        scene.analysis = &analysis;
        scene.parameters = programs.front().values;
        viewer = xcb_connect(nullptr, nullptr);
    }
    void TearDown() override {
        window.close();
        xcb_disconnect(viewer);
        host.syncHost();
    }
    bool shared() const { return GetParam(); }

    // One frame composed and presented, as the editor's idle call does it.
    void frame() {
        ASSERT_TRUE(editor::composeFrame(surfaces, scene, kWidth, kHeight));
        window.present(surfaces.frameBuffer, surfaces.damage.rects());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        window.present(surfaces.frameBuffer, {}); // whatever was held back
    }

    void moveAudio(int step) {
        for (int m = 0; m < dsp::kScopeLength; ++m) {
            analysis.scopeIn[size_t(m)].store(0.5f * static_cast<float>((m * step) % 9 - 4) / 4);
            analysis.scopeOut[size_t(m)].store(0.3f * static_cast<float>((m * step) % 5 - 2) / 2);
        }
    }

    // The window's shape cuts its corners off; what they hold is undefined.
    static bool inRoundedCorner(int x, int y) {
        constexpr int kCorner = 8;
        return (x < kCorner || x >= kWidth - kCorner) && (y < kCorner || y >= kHeight - kCorner);
    }

    // The window's pixels as the server holds them, against the frame buffer (colour only: the
    // window has no alpha).
    ::testing::AssertionResult windowShowsTheFrame() {
        // The server has handled every put once this answers.
        std::free(xcb_get_input_focus_reply(viewer, xcb_get_input_focus(viewer), nullptr));
        auto* image =
            xcb_get_image_reply(viewer,
                                xcb_get_image(viewer, XCB_IMAGE_FORMAT_Z_PIXMAP,
                                              static_cast<xcb_drawable_t>(window.nativeHandle()), 0,
                                              0, kWidth, kHeight, ~0u),
                                nullptr);
        if (image == nullptr) {
            return ::testing::AssertionFailure() << "no image of the window";
        }
        const auto* words = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
        ::testing::AssertionResult result = ::testing::AssertionSuccess();
        for (int y = 0; y < kHeight && result; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (inRoundedCorner(x, y)) {
                    continue;
                }
                const uint32_t shown = words[y * kWidth + x] & 0xFFFFFFu;
                const uint32_t framed = surfaces.frameBuffer.pixel(x, y) & 0xFFFFFFu;
                if (shown != framed) {
                    result = ::testing::AssertionFailure()
                             << "window pixel (" << x << ", " << y << ") " << std::hex << shown
                             << ", frame " << framed;
                    break;
                }
            }
        }
        std::free(image);
        return result;
    }

    TestHostWindow host;
    platform::ChildWindow window;
    std::vector<state::FactoryPreset> programs = state::buildProgramTable();
    dsp::AnalysisData analysis;
    editor::EditorScene scene;
    editor::EditorSurfaces surfaces;
    xcb_connection_t* viewer = nullptr;
};

TEST_P(FrameUpload, StillEditorSendsNothingAndMovingAudioOnlyItsRectangles) {
    moveAudio(1);
    frame();
    // The server's answer to the segment's attach may take a frame or two.
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    const platform::PresentCounters opened = window.presentCounters();
    EXPECT_GE(opened.pixelBytes, uint64_t{kWidth} * kHeight * 4) << "the first frame goes whole";

    for (int i = 0; i < 10; ++i) {
        frame();
    }
    const platform::PresentCounters still = window.presentCounters();
    EXPECT_EQ(still.imageRequests, opened.imageRequests) << "a still editor sends nothing";
    EXPECT_EQ(still.pixelBytes, opened.pixelBytes);

    constexpr int kMoves = 10;
    for (int i = 0; i < kMoves; ++i) {
        moveAudio(i + 2);
        frame();
    }
    const platform::PresentCounters moved = window.presentCounters();
    const uint64_t bytes = moved.pixelBytes - still.pixelBytes;
    // The spectrum's plot (838 x 172 units) and little else, each time.
    EXPECT_GT(bytes, uint64_t{kMoves} * 800 * 160 * 4);
    EXPECT_LT(bytes, uint64_t{kMoves} * kWidth * kHeight * 4 / 5);
    EXPECT_GT(moved.imageRequests, still.imageRequests);
    if (shared()) {
        EXPECT_EQ(moved.sharedRequests - still.sharedRequests,
                  moved.imageRequests - still.imageRequests);
    } else {
        EXPECT_EQ(moved.sharedRequests, 0u);
    }
    EXPECT_TRUE(windowShowsTheFrame());
}

TEST_P(FrameUpload, APresentTooSoonIsHeldAndSentWithTheNext) {
    frame();
    moveAudio(3);
    // Back to back, without giving the server time to answer: with shared memory the second
    // waits for the first to be read.
    ASSERT_TRUE(editor::composeFrame(surfaces, scene, kWidth, kHeight));
    window.present(surfaces.frameBuffer, surfaces.damage.rects());
    moveAudio(4);
    ASSERT_TRUE(editor::composeFrame(surfaces, scene, kWidth, kHeight));
    window.present(surfaces.frameBuffer, surfaces.damage.rects());
    for (int i = 0; i < 50 && window.presentHeldBack(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        window.present(surfaces.frameBuffer, {});
    }
    EXPECT_FALSE(window.presentHeldBack());
    EXPECT_TRUE(windowShowsTheFrame());
}

INSTANTIATE_TEST_SUITE_P(BothPaths, FrameUpload, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& path) {
                             return path.param ? "SharedMemory" : "PutImage";
                         });

} // namespace
} // namespace vantor::test
