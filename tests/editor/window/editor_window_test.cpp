// The real module's editor window under a virtual X server, driven the way a DAW drives it:
// effEditGetRect, effEditOpen with the host window, effEditIdle from the host's loop, XTEST input
// that the window turns into knob edits, the size dot's resize and teardown in every order.

#include "window_fixture.h"

#include <X11/keysym.h>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <xcb/shape.h>

namespace vantor::test {
namespace {

constexpr int kSizeDotX = 1156;
constexpr int kHideDotX = 1176;
constexpr int kHeaderDotY = 28;
constexpr int kCompactWidth = 960;
constexpr int kCompactHeight = 592;
constexpr float kTolerance = 1e-4f;
constexpr int kLeftButton = 1;
constexpr int kRightButton = 3;
constexpr int kWheelAway = 4;
constexpr int kWheelTowards = 5;

class EditorWindow : public EditorWindowFixture {
protected:
    EditorWindow() : EditorWindowFixture(VANTOR_PLUGIN_MODULE) {}
};

void expectRect(const vst2::ERect& rect, int bottom, int right) {
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.bottom, bottom);
    EXPECT_EQ(rect.right, right);
}

TEST_F(EditorWindow, OpensOneChildOfTheHostWindowAtFullSize) {
    expectRect(module.editorRect(), kFullHeight, kFullWidth);
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    const WindowGeometry geometry = host.geometryOf(editor);
    EXPECT_EQ(geometry.x, 0);
    EXPECT_EQ(geometry.y, 0);
    EXPECT_EQ(geometry.width, kFullWidth);
    EXPECT_EQ(geometry.height, kFullHeight);
    EXPECT_TRUE(host.isMapped(editor));
    EXPECT_EQ(host.nameOf(editor), "VantorDrive v1.2.0");

    // A second open keeps the first window.
    EXPECT_EQ(module.dispatch(vst2::effEditOpen, 0, 0, host.parentHandle()), 0);
    idleFor(50);
    EXPECT_EQ(host.childrenOf(host.parent()), std::vector<xcb_window_t>{editor});
}

TEST_F(EditorWindow, OpenWithAParentThatDoesNotExistFailsCleanly) {
    constexpr uintptr_t kNoSuchWindow = 0x7fffff;
    EXPECT_EQ(module.dispatch(vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(kNoSuchWindow)), 0);
    idleFor(50);
    // The failed open left nothing open: a real parent works right after.
    EXPECT_NE(openEditor(), 0u);
}

TEST_F(EditorWindow, SizeDotResizesTheWindowTellsTheHostAndSurvivesReopening) {
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    host.click(editor, kSizeDotX, kHeaderDotY, kLeftButton);
    idleFor(kSettleMs);

    ASSERT_EQ(hostReports().sizeRequests.size(), 1u);
    EXPECT_EQ(hostReports().sizeRequests[0].width, kCompactWidth);
    EXPECT_EQ(hostReports().sizeRequests[0].height, kCompactHeight);
    const WindowGeometry compact = host.geometryOf(editor);
    EXPECT_EQ(compact.width, kCompactWidth);
    EXPECT_EQ(compact.height, kCompactHeight);
    expectRect(module.editorRect(), kCompactHeight, kCompactWidth);

    EXPECT_EQ(module.dispatch(vst2::effEditClose), 1);
    expectRect(module.editorRect(), kCompactHeight, kCompactWidth);
    const xcb_window_t reopened = openEditor();
    ASSERT_NE(reopened, 0u);
    const WindowGeometry again = host.geometryOf(reopened);
    EXPECT_EQ(again.width, kCompactWidth);
    EXPECT_EQ(again.height, kCompactHeight);
}

TEST_F(EditorWindow, HideDotHidesAHostFrameThatHoldsLittleMoreThanTheEditor) {
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    ASSERT_TRUE(host.isMapped(host.parent()));
    host.click(editor, kHideDotX, kHeaderDotY, kLeftButton);
    idleFor(kSettleMs);
    EXPECT_FALSE(host.isMapped(host.parent()));
}

TEST_F(EditorWindow, PointerLeavingTheWindowPutsOutTheHoverGlow) {
    // Inside the size dot's glow ring, clear of the dot itself.
    constexpr int kGlowX = kSizeDotX + 7;
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    host.movePointer(editor, kDriveKnobX, kDriveKnobY);
    idleFor(kSettleMs);
    const uint32_t unlit = host.pixelAt(editor, kGlowX, kHeaderDotY);

    host.movePointer(editor, kSizeDotX, kHeaderDotY);
    idleFor(kSettleMs);
    const uint32_t lit = host.pixelAt(editor, kGlowX, kHeaderDotY);
    ASSERT_NE(lit, unlit) << "no hover glow to begin with";

    // Straight out of the editor and the host window, past their corner.
    host.movePointer(editor, kFullWidth + 40, kFullHeight + 30);
    idleFor(kSettleMs);
    EXPECT_EQ(host.pixelAt(editor, kGlowX, kHeaderDotY), unlit);
}

// ---- Input that edits band 1's DRIVE ----

struct Gesture {
    const char* name;
    float startValue;
    std::function<void(TestHostWindow&, xcb_window_t)> perform;
    float expected; // NaN: the parameter's default
};

void PrintTo(const Gesture& gesture, std::ostream* out) {
    *out << gesture.name;
}

void dragUp(TestHostWindow& host, xcb_window_t editor) {
    constexpr int kDistance = 80;
    constexpr int kStep = 10;
    host.movePointer(editor, kDriveKnobX, kDriveKnobY);
    host.pressButton(kLeftButton);
    for (int moved = kStep; moved <= kDistance; moved += kStep) {
        host.movePointer(editor, kDriveKnobX, kDriveKnobY - moved);
    }
    host.releaseButton(kLeftButton);
}

void wheelOverKnob(TestHostWindow& host, xcb_window_t editor, int button) {
    host.movePointer(editor, kDriveKnobX, kDriveKnobY);
    host.pressButton(button);
    host.releaseButton(button);
}

void typeForty(TestHostWindow& host, xcb_window_t editor) {
    host.click(editor, kDriveKnobX, kDriveKnobY, kLeftButton);
    host.tapKey(XK_4);
    host.tapKey(XK_0);
    host.tapKey(XK_Return);
}

const float kDefault = std::nanf("");

const Gesture kGestures[] = {
    {"DragUp80", 0.25f, dragUp, 0.75f},
    {"DragUpStopsAtOne", 0.75f, dragUp, 1.0f},
    {"WheelAway", 0.25f, [](auto& h, auto w) { wheelOverKnob(h, w, kWheelAway); }, 0.27f},
    {"WheelTowards", 0.25f, [](auto& h, auto w) { wheelOverKnob(h, w, kWheelTowards); }, 0.23f},
    {"RightClickResets", 0.3f,
     [](auto& h, auto w) { h.click(w, kDriveKnobX, kDriveKnobY, kRightButton); }, kDefault},
    {"DoubleClickResets", 0.3f,
     [](auto& h, auto w) {
         h.click(w, kDriveKnobX, kDriveKnobY, kLeftButton);
         h.click(w, kDriveKnobX + 2, kDriveKnobY - 2, kLeftButton);
     },
     kDefault},
    {"TypedPercentWithReturn", 0.25f, typeForty, 0.40f},
};

class EditorInput : public EditorWindow, public ::testing::WithParamInterface<Gesture> {};

TEST_P(EditorInput, EditsTheKnobAndReportsAutomation) {
    const Gesture& gesture = GetParam();
    const float defaultValue = module.parameter(kBandOneDrive);
    ASSERT_GT(std::fabs(defaultValue - gesture.startValue), 0.01f);
    module.setParameter(kBandOneDrive, gesture.startValue);
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    hostReports() = {};

    gesture.perform(host, editor);
    idleFor(kSettleMs);

    const float expected = std::isnan(gesture.expected) ? defaultValue : gesture.expected;
    EXPECT_NEAR(module.parameter(kBandOneDrive), expected, kTolerance);
    ASSERT_GT(hostReports().automationOf(kBandOneDrive), 0);
    EXPECT_NEAR(hostReports().automation.back().value, expected, kTolerance);
}

std::string gestureName(const ::testing::TestParamInfo<Gesture>& gesture) {
    return gesture.param.name;
}

INSTANTIATE_TEST_SUITE_P(BandOneDrive, EditorInput, ::testing::ValuesIn(kGestures), gestureName);

// ---- Teardown in every order ----

TEST_F(EditorWindow, CloseTwiceAndCloseWithoutWindowAreHarmless) {
    EXPECT_EQ(module.dispatch(vst2::effEditClose), 1);
    ASSERT_NE(openEditor(), 0u);
    EXPECT_EQ(module.dispatch(vst2::effEditClose), 1);
    EXPECT_EQ(module.dispatch(vst2::effEditClose), 1);
    idleFor(50);
    EXPECT_TRUE(host.childrenOf(host.parent()).empty());
}

TEST_F(EditorWindow, ParentDestroyedFirstLeavesIdleAndCloseHarmless) {
    ASSERT_NE(openEditor(), 0u);
    host.destroyParent();
    idleFor(200);
    EXPECT_EQ(module.dispatch(vst2::effEditClose), 1);
    idleFor(50);

    // The editor counts as closed: a new host window takes a new editor.
    TestHostWindow secondHost;
    ASSERT_TRUE(secondHost.open(kFullWidth, kFullHeight));
    EXPECT_EQ(module.dispatch(vst2::effEditOpen, 0, 0, secondHost.parentHandle()), 1);
    idleFor(100);
    EXPECT_EQ(secondHost.childrenOf(secondHost.parent()).size(), 1u);
    EXPECT_EQ(module.dispatch(vst2::effEditClose), 1);
    secondHost.syncHost();
}

TEST_F(EditorWindow, RoundedCornersCutTheWindowShape) {
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    xcb_connection_t* look = xcb_connect(nullptr, nullptr);
    xcb_shape_get_rectangles_reply_t* shape = xcb_shape_get_rectangles_reply(
        look, xcb_shape_get_rectangles(look, editor, XCB_SHAPE_SK_BOUNDING), nullptr);
    ASSERT_NE(shape, nullptr);
    const xcb_rectangle_t* bands = xcb_shape_get_rectangles_rectangles(shape);
    const int count = xcb_shape_get_rectangles_rectangles_length(shape);
    ASSERT_GT(count, 2);
    // The top row stands in from both sides; some band spans the full width.
    EXPECT_GT(bands[0].x, 0);
    bool fullWidth = false;
    for (int i = 0; i < count; ++i) {
        fullWidth = fullWidth || (bands[i].x == 0 && bands[i].width == kFullWidth);
    }
    EXPECT_TRUE(fullWidth);
    std::free(shape);
    xcb_disconnect(look);
}

} // namespace
} // namespace vantor::test
