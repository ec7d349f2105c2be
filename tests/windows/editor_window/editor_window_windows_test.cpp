// The real DLL's editor window under Wine, driven the way a Windows host drives it: a top-level
// frame of the test's own, effEditOpen with its HWND, the test's message loop as the host's UI
// loop (no effEditIdle: the editor's own timer runs it), mouse, wheel and key messages that
// become parameter edits and host reports, the size dot's resize, captures of what the window
// shows, teardown in every order, and a fault inside the editor's message handling.

#include "host_window.h"
#include "module/editor_module.h"
#include "shield/testing/fault_arming.h"
#include "temp_user_folder.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <windowsx.h>

namespace vantor::test {
namespace {

constexpr int kFullWidth = 1200;
constexpr int kFullHeight = 740;
constexpr int kCompactWidth = 960;
constexpr int kCompactHeight = 592;
// Time for posted messages to reach the editor's queue and its timer to take them, and for
// the frame they cause to be painted.
constexpr int kSettleMs = 300;
// Band 1's DRIVE knob and its parameter (11 + 9 x band + slot 1).
constexpr int kDriveKnobX = 65;
constexpr int kDriveKnobY = 402;
constexpr int32_t kBandOneDrive = 12;
constexpr int kSizeDotX = 1156;
constexpr int kHideDotX = 1176;
constexpr int kHeaderDotY = 28;
constexpr Rgb kSizeDotColour = 0xF5B848;
constexpr float kTolerance = 1e-4f;

void expectRect(const vst2::ERect& rect, int bottom, int right) {
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.bottom, bottom);
    EXPECT_EQ(rect.right, right);
}

bool closeTo(Rgb actual, Rgb expected, int tolerance) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return false;
        }
    }
    return true;
}

// Posted input, as the system posts it to the window under the pointer.
void post(HWND window, UINT message, WPARAM wParam, int x, int y) {
    ::PostMessageW(window, message, wParam, MAKELPARAM(x, y));
}
void click(HWND window, int x, int y) {
    post(window, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    post(window, WM_LBUTTONUP, 0, x, y);
}
// The wheel message carries the pointer in screen coordinates.
void wheelAt(HWND window, int x, int y, int delta) {
    POINT at{x, y};
    ::ClientToScreen(window, &at);
    ::PostMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<short>(delta)),
                   MAKELPARAM(at.x, at.y));
}
void key(HWND window, WPARAM virtualKey) {
    ::PostMessageW(window, WM_KEYDOWN, virtualKey, 1);
}

class EditorWindowTest : public TempUserFolder {
protected:
    explicit EditorWindowTest(const char* modulePath = VANTOR_PLUGIN_MODULE) : module(modulePath) {}

    void SetUp() override {
        TempUserFolder::SetUp();
        ASSERT_TRUE(module.ok()) << module.failure();
        ASSERT_TRUE(host.open(kFullWidth, kFullHeight));
        hostReports() = {};
    }

    // Opens the editor in the host window and returns its window.
    HWND openEditor() {
        EXPECT_EQ(module.dispatch(vst2::effEditOpen, 0, 0, host.handle()), 1);
        HostWindow::pumpFor(100);
        const std::vector<HWND> children = host.children();
        EXPECT_EQ(children.size(), 1u);
        return children.empty() ? nullptr : children.front();
    }

    EditorModule module;
    HostWindow host;
};

TEST_F(EditorWindowTest, OpensOneChildOfTheHostWindowAtFullSize) {
    expectRect(module.editorRect(), kFullHeight, kFullWidth);
    HWND editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(::GetParent(editor), host.handle());
    const SIZE size = clientSize(editor);
    EXPECT_EQ(size.cx, kFullWidth);
    EXPECT_EQ(size.cy, kFullHeight);
    EXPECT_NE(::GetWindowLongPtrW(editor, GWL_STYLE) & WS_CHILD, 0);
    EXPECT_TRUE(::IsWindowVisible(editor));
    wchar_t text[64] = L"";
    ::GetClassNameW(editor, text, 64);
    EXPECT_STREQ(text, L"VantorDriveV10Editor");
    ::GetWindowTextW(editor, text, 64);
    EXPECT_STREQ(text, L"VantorDrive v1.2.0");
    EXPECT_NE(::GetClassLongPtrW(editor, GCL_STYLE) & CS_DBLCLKS, 0u);
    // Hosts that treat their frame as a dialog hand the editor every key.
    EXPECT_EQ(::SendMessageW(editor, WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);

    // A second open keeps the first window.
    EXPECT_EQ(module.dispatch(vst2::effEditOpen, 0, 0, host.handle()), 0);
    HostWindow::pumpFor(50);
    EXPECT_EQ(host.children(), std::vector<HWND>{editor});
}

TEST_F(EditorWindowTest, OpenWithAWindowThatDoesNotExistFailsCleanly) {
    HWND gone = nullptr;
    {
        HostWindow other;
        ASSERT_TRUE(other.open(200, 100));
        gone = other.handle();
    }
    EXPECT_EQ(module.dispatch(vst2::effEditOpen, 0, 0, gone), 0);
    EXPECT_NE(openEditor(), nullptr);
}

TEST_F(EditorWindowTest, RoundedCornersCutTheWindowRegion) {
    HWND editor = openEditor();
    ASSERT_NE(editor, nullptr);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(editor, region), ERROR);
    RECT box{};
    ::GetRgnBox(region, &box);
    EXPECT_EQ(box.right, kFullWidth);
    EXPECT_EQ(box.bottom, kFullHeight);
    EXPECT_FALSE(::PtInRegion(region, 0, 0));
    EXPECT_FALSE(::PtInRegion(region, kFullWidth - 1, kFullHeight - 1));
    EXPECT_TRUE(::PtInRegion(region, 6, 0));
    EXPECT_TRUE(::PtInRegion(region, 0, kFullHeight / 2));
    EXPECT_TRUE(::PtInRegion(region, kFullWidth / 2, kFullHeight / 2));
    ::DeleteObject(region);
}

// ---- Input that edits band 1's DRIVE ----

struct Gesture {
    const char* name;
    float startValue;
    std::function<void(HWND)> perform;
    float expected; // NaN: the parameter's default
};

void PrintTo(const Gesture& gesture, std::ostream* out) {
    *out << gesture.name;
}

void dragUp(HWND editor) {
    constexpr int kDistance = 80;
    constexpr int kStep = 10;
    post(editor, WM_MOUSEMOVE, 0, kDriveKnobX, kDriveKnobY);
    post(editor, WM_LBUTTONDOWN, MK_LBUTTON, kDriveKnobX, kDriveKnobY);
    for (int moved = kStep; moved <= kDistance; moved += kStep) {
        post(editor, WM_MOUSEMOVE, MK_LBUTTON, kDriveKnobX, kDriveKnobY - moved);
    }
    post(editor, WM_LBUTTONUP, 0, kDriveKnobX, kDriveKnobY - kDistance);
}

const float kDefault = std::nanf("");

const Gesture kGestures[] = {
    {"DragUp80", 0.25f, dragUp, 0.75f},
    {"DragUpStopsAtOne", 0.75f, dragUp, 1.0f},
    {"WheelAway", 0.25f, [](HWND w) { wheelAt(w, kDriveKnobX, kDriveKnobY, WHEEL_DELTA); }, 0.27f},
    {"WheelTowards", 0.25f, [](HWND w) { wheelAt(w, kDriveKnobX, kDriveKnobY, -WHEEL_DELTA); },
     0.23f},
    // A high-resolution wheel's quarter notches make one step once they add up to a notch.
    {"FourQuarterNotches", 0.25f,
     [](HWND w) {
         for (int i = 0; i < 4; ++i) {
             wheelAt(w, kDriveKnobX, kDriveKnobY, WHEEL_DELTA / 4);
         }
     },
     0.27f},
    {"TwoNotchesInOneMessage", 0.25f,
     [](HWND w) { wheelAt(w, kDriveKnobX, kDriveKnobY, 2 * WHEEL_DELTA); }, 0.29f},
    {"RightClickResets", 0.3f,
     [](HWND w) {
         post(w, WM_RBUTTONDOWN, MK_RBUTTON, kDriveKnobX, kDriveKnobY);
         post(w, WM_RBUTTONUP, 0, kDriveKnobX, kDriveKnobY);
     },
     kDefault},
    {"DoubleClickResets", 0.3f,
     [](HWND w) {
         click(w, kDriveKnobX, kDriveKnobY);
         post(w, WM_LBUTTONDBLCLK, MK_LBUTTON, kDriveKnobX, kDriveKnobY);
         post(w, WM_LBUTTONUP, 0, kDriveKnobX, kDriveKnobY);
     },
     kDefault},
    {"TypedPercentWithReturn", 0.25f,
     [](HWND w) {
         click(w, kDriveKnobX, kDriveKnobY);
         key(w, '4');
         key(w, '0');
         key(w, VK_RETURN);
     },
     0.40f},
};

class EditorInput : public EditorWindowTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(EditorInput, EditsTheKnobAndReportsAutomation) {
    const Gesture& gesture = GetParam();
    const float defaultValue = module.parameter(kBandOneDrive);
    ASSERT_GT(std::fabs(defaultValue - gesture.startValue), 0.01f);
    module.setParameter(kBandOneDrive, gesture.startValue);
    HWND editor = openEditor();
    ASSERT_NE(editor, nullptr);
    hostReports() = {};

    gesture.perform(editor);
    HostWindow::pumpFor(kSettleMs);

    const float expected = std::isnan(gesture.expected) ? defaultValue : gesture.expected;
    EXPECT_NEAR(module.parameter(kBandOneDrive), expected, kTolerance);
    ASSERT_GT(hostReports().automationOf(kBandOneDrive), 0);
    EXPECT_NEAR(hostReports().automation.back().value, expected, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(BandOneDrive, EditorInput, ::testing::ValuesIn(kGestures),
                         [](const ::testing::TestParamInfo<Gesture>& gesture) {
                             return std::string(gesture.param.name);
                         });

TEST_F(EditorWindowTest, WheelOverEmptySpaceChangesNothing) {
    HWND editor = openEditor();
    ASSERT_NE(editor, nullptr);
    hostReports() = {};
    wheelAt(editor, 8, 400, WHEEL_DELTA);
    HostWindow::pumpFor(kSettleMs);
    EXPECT_TRUE(hostReports().automation.empty());
}

TEST_F(EditorWindowTest, SizeDotResizesTheWindowTellsTheHostAndSurvivesReopening) {
    HWND editor = openEditor();
    ASSERT_NE(editor, nullptr);
    click(editor, kSizeDotX, kHeaderDotY);
    HostWindow::pumpFor(kSettleMs);

    ASSERT_EQ(hostReports().sizeRequests.size(), 1u);
    EXPECT_EQ(hostReports().sizeRequests[0].width, kCompactWidth);
    EXPECT_EQ(hostReports().sizeRequests[0].height, kCompactHeight);
    const SIZE compact = clientSize(editor);
    EXPECT_EQ(compact.cx, kCompactWidth);
    EXPECT_EQ(compact.cy, kCompactHeight);
    expectRect(module.editorRect(), kCompactHeight, kCompactWidth);
    // The region follows the size.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(editor, region), ERROR);
    RECT box{};
    ::GetRgnBox(region, &box);
    EXPECT_EQ(box.right, kCompactWidth);
    EXPECT_EQ(box.bottom, kCompactHeight);
    ::DeleteObject(region);

    EXPECT_EQ(module.dispatch(vst2::effEditClose), 1);
    expectRect(module.editorRect(), kCompactHeight, kCompactWidth);
    HWND reopened = openEditor();
    ASSERT_NE(reopened, nullptr);
    const SIZE again = clientSize(reopened);
    EXPECT_EQ(again.cx, kCompactWidth);
    EXPECT_EQ(again.cy, kCompactHeight);
}

TEST_F(EditorWindowTest, HideDotHidesAHostFrameThatHoldsLittleMoreThanTheEditor) {
    HWND editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(::IsWindowVisible(host.handle()));
    click(editor, kHideDotX, kHeaderDotY);
    HostWindow::pumpFor(kSettleMs);
    EXPECT_FALSE(::IsWindowVisible(host.handle()));
}

// ---- What the window shows ----

// Writes a capture as a 32-bit BMP, to look at.
std::string saveBmp(const std::vector<Rgb>& pixels, SIZE size, const char* name) {
    wchar_t folder[MAX_PATH] = L"";
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path =
        std::wstring(folder) + L"vantor-" + std::wstring(name, name + std::strlen(name)) + L".bmp";
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = size.cx;
    info.biHeight = -size.cy;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    const DWORD bytes = static_cast<DWORD>(pixels.size() * sizeof(Rgb));
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + bytes;
    if (FILE* out = ::_wfopen(path.c_str(), L"wb")) {
        std::fwrite(&file, sizeof file, 1, out);
        std::fwrite(&info, sizeof info, 1, out);
        std::fwrite(pixels.data(), 1, bytes, out);
        std::fclose(out);
    }
    return std::string(path.begin(), path.end());
}

TEST_F(EditorWindowTest, CapturesAreStableAndShowTheEditorsColours) {
    HWND editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // Long enough for the idle throttle to stop repainting a silent editor.
    HostWindow::pumpFor(800);
    const std::vector<Rgb> first = capture(editor);
    ASSERT_FALSE(first.empty()) << "PrintWindow failed";
    HostWindow::pumpFor(100);
    const std::vector<Rgb> second = capture(editor);
    EXPECT_TRUE(first == second);
    std::printf("editor window: %s\n", saveBmp(first, clientSize(editor), "editor-window").c_str());

    EXPECT_TRUE(closeTo(pixelOf(first, editor, kSizeDotX, kHeaderDotY), kSizeDotColour, 2));
    // The left margin's background gradient, halfway down.
    EXPECT_TRUE(closeTo(pixelOf(first, editor, 8, 400), 0x0C0C0E, 3))
        << std::hex << pixelOf(first, editor, 8, 400);
}

TEST_F(EditorWindowTest, PointerLeavingTheWindowPutsOutTheHoverGlow) {
    // Inside the size dot's glow ring, clear of the dot itself.
    constexpr int kGlowX = kSizeDotX + 7;
    HWND editor = openEditor();
    ASSERT_NE(editor, nullptr);
    post(editor, WM_MOUSEMOVE, 0, kDriveKnobX, kDriveKnobY);
    HostWindow::pumpFor(kSettleMs);
    const Rgb unlit = pixelOf(capture(editor), editor, kGlowX, kHeaderDotY);

    post(editor, WM_MOUSEMOVE, 0, kSizeDotX, kHeaderDotY);
    HostWindow::pumpFor(kSettleMs);
    const Rgb lit = pixelOf(capture(editor), editor, kGlowX, kHeaderDotY);
    ASSERT_NE(lit, unlit) << "no hover glow to begin with";

    ::PostMessageW(editor, WM_MOUSELEAVE, 0, 0);
    HostWindow::pumpFor(kSettleMs);
    EXPECT_EQ(pixelOf(capture(editor), editor, kGlowX, kHeaderDotY), unlit);
}

// ---- Teardown in every order ----

TEST_F(EditorWindowTest, CloseTwiceAndCloseWithoutWindowAreHarmless) {
    EXPECT_EQ(module.dispatch(vst2::effEditClose), 1);
    ASSERT_NE(openEditor(), nullptr);
    EXPECT_EQ(module.dispatch(vst2::effEditClose), 1);
    EXPECT_EQ(module.dispatch(vst2::effEditClose), 1);
    HostWindow::pumpFor(50);
    EXPECT_TRUE(host.children().empty());
}

TEST_F(EditorWindowTest, ParentDestroyedFirstLeavesCloseHarmlessAndAllowsANewEditor) {
    HWND editor = openEditor();
    ASSERT_NE(editor, nullptr);
    host.destroy();
    EXPECT_FALSE(::IsWindow(editor));
    HostWindow::pumpFor(100);
    EXPECT_EQ(module.dispatch(vst2::effEditClose), 1);

    HostWindow second;
    ASSERT_TRUE(second.open(kFullWidth, kFullHeight));
    EXPECT_EQ(module.dispatch(vst2::effEditOpen, 0, 0, second.handle()), 1);
    HostWindow::pumpFor(100);
    EXPECT_EQ(second.children().size(), 1u);
    EXPECT_EQ(module.dispatch(vst2::effEditClose), 1);
}

// ---- A fault inside the editor's message handling ----

class EditorFault : public EditorWindowTest, public ::testing::WithParamInterface<int> {
protected:
    EditorFault() : EditorWindowTest(VANTOR_FAULT_TEST_MODULE) {}
};

TEST_P(EditorFault, IsLoggedAsWndProcAndTheEditorKeepsWorking) {
    using ArmFault = void (*)(const char*, int);
    const auto armFault = module.symbol<ArmFault>("vantorArmFault");
    ASSERT_NE(armFault, nullptr);
    HWND editor = openEditor();
    ASSERT_NE(editor, nullptr);

    armFault("WndProc", GetParam());
    HostWindow::pumpFor(100);
    const std::string log = readFile(logFile());
    EXPECT_NE(log.find("  Component: WndProc\r\n"), std::string::npos) << log;

    module.setParameter(kBandOneDrive, 0.5f);
    wheelAt(editor, kDriveKnobX, kDriveKnobY, WHEEL_DELTA);
    HostWindow::pumpFor(kSettleMs);
    EXPECT_NEAR(module.parameter(kBandOneDrive), 0.52f, kTolerance);
    EXPECT_EQ(host.children(), std::vector<HWND>{editor});
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorFault,
                         ::testing::Values(kVantorFaultNullWrite, kVantorFaultCppException));

} // namespace
} // namespace vantor::test
