// The editor's dialogs through the real DLL under Wine: FEEDBACK writes the report, puts its
// summary on the clipboard and shows the message box, a popup owned by the host's window whose
// No button or close message closes it and gives the keyboard back to the host's window; the
// update badge without a release site opens the update panel, frameless at its size, which
// Escape closes, and with a developer manifest naming a newer build the panel comes to show
// "New Update Ready" in its yellow. Captures are written as PNG files to look at.

#include "host_window.h"
#include "module/editor_module.h"
#include "platform/canvas.h"
#include "temp_user_folder.h"
#include "update/panel_screen.h"
#include "update/update_panel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace vantor::test {
namespace {

namespace fs = std::filesystem;

constexpr int kFullWidth = 1200;
constexpr int kFullHeight = 740;
constexpr int kFeedbackX = 927; // the centre of FEEDBACK (886, 14 .. 968, 42)
constexpr int kUpdateX = 1011;  // the centre of the update badge (976, 14 .. 1046, 42)
constexpr int kHeaderY = 28;
constexpr int kBoxWidth = 700;
constexpr int kBoxHeight = 330;
constexpr int kNoX = 580 + 48; // the box's No button, relative to the box
constexpr int kButtonY = 282 + 15;
constexpr int kWaitMs = 3000;
constexpr int kSettleMs = 300;
constexpr const char* kSummaryHeading = "### Vantor Audio Diagnostic Report (`VantorDrive_";

void click(HWND window, int x, int y) {
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The visible top-level windows that `owner` owns.
std::vector<HWND> ownedBy(HWND owner) {
    struct Search {
        HWND owner;
        std::vector<HWND> found;
    } search{owner, {}};
    ::EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(context);
            if (::GetWindow(window, GW_OWNER) == s.owner && ::IsWindowVisible(window)) {
                s.found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The one window `owner` owns once it shows, with its first frame painted; null after kWaitMs.
HWND waitForOwned(HWND owner) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (std::chrono::steady_clock::now() < end) {
        HostWindow::pumpFor(20);
        const std::vector<HWND> owned = ownedBy(owner);
        if (!owned.empty()) {
            HostWindow::pumpFor(kSettleMs);
            return owned.size() == 1 ? owned.front() : nullptr;
        }
    }
    return nullptr;
}

std::string clipboardText() {
    std::string text;
    if (::OpenClipboard(nullptr) == FALSE) {
        return text;
    }
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* wide = static_cast<const wchar_t*>(::GlobalLock(data))) {
            const int bytes =
                ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
            text.resize(static_cast<std::size_t>(bytes > 0 ? bytes - 1 : 0));
            ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), bytes, nullptr, nullptr);
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

// Writes what the window shows as a PNG in the temporary folder and returns its path.
std::string savePng(HWND window, const char* name) {
    const std::vector<Rgb> pixels = capture(window);
    const SIZE size = clientSize(window);
    platform::Surface surface;
    if (pixels.empty() || !surface.create(size.cx, size.cy)) {
        return "(no capture)";
    }
    auto* words = const_cast<uint32_t*>(surface.pixels());
    const int rowWords = surface.stride() / 4;
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            words[y * rowWords + x] =
                0xFF000000u | pixels[static_cast<std::size_t>(y * size.cx + x)];
        }
    }
    const std::string path =
        (fs::temp_directory_path() / (std::string("vantor-") + name + ".png")).string();
    return surface.writePng(path.c_str()) ? path : "(not written)";
}

class EditorDialogs : public TempUserFolder {
protected:
    void SetUp() override {
        TempUserFolder::SetUp();
        ASSERT_TRUE(module.ok()) << module.failure();
        ASSERT_TRUE(host.open(kFullWidth, kFullHeight));
        ASSERT_EQ(module.dispatch(vst2::effEditOpen, 0, 0, host.handle()), 1);
        HostWindow::pumpFor(kSettleMs); // a painted frame, so the report has a screenshot
        const std::vector<HWND> children = host.children();
        ASSERT_EQ(children.size(), 1u);
        editor = children.front();
    }
    void TearDown() override {
        module.dispatch(vst2::effEditClose);
        HostWindow::pumpFor(50);
        TempUserFolder::TearDown();
    }

    HWND pressFeedback() {
        click(editor, kFeedbackX, kHeaderY);
        return waitForOwned(host.handle());
    }

    EditorModule module{VANTOR_PLUGIN_MODULE};
    HostWindow host;
    HWND editor = nullptr;
};

TEST_F(EditorDialogs, FeedbackWritesTheReportCopiesTheSummaryAndShowsAnOwnedBox) {
    HWND box = pressFeedback();
    ASSERT_NE(box, nullptr);

    const fs::path feedback = makerFolder() / "Feedback";
    std::vector<fs::path> reports;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(feedback / "reports", ignored)) {
        reports.push_back(entry.path());
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].extension(), ".json");
    EXPECT_TRUE(fs::exists(feedback / "screenshots" / (reports[0].stem().string() + ".bmp")));
    EXPECT_TRUE(fs::exists(feedback / "FEEDBACK_LOG.md"));

    const std::string summary = clipboardText();
    EXPECT_EQ(summary.rfind(kSummaryHeading, 0), 0u) << summary.substr(0, 200);
    EXPECT_NE(summary.find(reports[0].stem().string()), std::string::npos);
    EXPECT_NE(::IsClipboardFormatAvailable(CF_TEXT), FALSE);

    EXPECT_EQ(::GetWindow(box, GW_OWNER), host.handle());
    const SIZE size = clientSize(box);
    EXPECT_EQ(size.cx, kBoxWidth);
    EXPECT_EQ(size.cy, kBoxHeight);
    wchar_t title[64] = L"";
    ::GetWindowTextW(box, title, 64);
    EXPECT_STREQ(title, L"Vantor Feedback Shield");
    std::printf("feedback box: %s\n", savePng(box, "feedback-box").c_str());
}

struct Dismissal {
    const char* name;
    std::function<void(HWND)> perform;
};

class FeedbackBoxDismissal : public EditorDialogs,
                             public ::testing::WithParamInterface<Dismissal> {};

TEST_P(FeedbackBoxDismissal, ClosesTheBoxAndFocusesTheHostWindow) {
    HWND box = pressFeedback();
    ASSERT_NE(box, nullptr);
    GetParam().perform(box);
    HostWindow::pumpFor(kSettleMs);
    EXPECT_FALSE(::IsWindow(box));
    EXPECT_TRUE(ownedBy(host.handle()).empty());
    EXPECT_EQ(::GetFocus(), host.handle());
}

const Dismissal kDismissals[] = {
    {"NoButton",
     [](HWND box) {
         click(box, kNoX, kButtonY);
     }},
    {"CloseMessage",
     [](HWND box) {
         ::PostMessageW(box, WM_CLOSE, 0, 0);
     }},
    {"Escape",
     [](HWND box) {
         ::PostMessageW(box, WM_KEYDOWN, VK_ESCAPE, 1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Answers, FeedbackBoxDismissal, ::testing::ValuesIn(kDismissals),
                         [](const ::testing::TestParamInfo<Dismissal>& dismissal) {
                             return std::string(dismissal.param.name);
                         });

TEST_F(EditorDialogs, UpdateBadgeOpensTheFramelessPanelAndEscapeClosesIt) {
    click(editor, kUpdateX, kHeaderY);
    HWND panel = waitForOwned(host.handle());
    ASSERT_NE(panel, nullptr);

    const update::PanelSize expected = update::panelPixelSize(update::panelScale());
    const SIZE size = clientSize(panel);
    EXPECT_EQ(size.cx, expected.width);
    EXPECT_EQ(size.cy, expected.height);
    RECT outer{};
    ::GetWindowRect(panel, &outer);
    EXPECT_EQ(outer.right - outer.left, expected.width) << "the panel draws its own frame";
    EXPECT_EQ(::GetWindowLongPtrW(panel, GWL_STYLE) & WS_CAPTION, 0);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(panel, region), ERROR);
    EXPECT_FALSE(::PtInRegion(region, 0, 0));
    EXPECT_TRUE(::PtInRegion(region, expected.width / 2, expected.height / 2));
    ::DeleteObject(region);
    std::printf("update panel: %s\n", savePng(panel, "update-panel").c_str());

    ::PostMessageW(panel, WM_KEYDOWN, VK_ESCAPE, 1);
    HostWindow::pumpFor(kSettleMs);
    EXPECT_FALSE(::IsWindow(panel));
    EXPECT_EQ(::GetFocus(), editor);
}

// What the developer workspace offers: a newer build of the plug-in than this one.
constexpr const char* kNewerManifest =
    R"({"plugins": {"VantorDrive": {"version": "9.9.0", "url": "https://localhost/release",)"
    R"( "build": 29991231, "notes": "A newer build."}}})";
constexpr Rgb kNewUpdateReady = 0xEAB308; // the status line's and the primary button's yellow

TEST_F(EditorDialogs, UpdateWithANewerBuildShowsThePanelInItsNewUpdateColours) {
    writeFile(makerFolder() / "DevWorkspace" / "version_manifest.json", kNewerManifest);
    click(editor, kUpdateX, kHeaderY);
    HWND panel = waitForOwned(host.handle());
    ASSERT_NE(panel, nullptr);
    // The check runs on its worker; the panel follows its result at the editor's next ticks.
    std::size_t yellow = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (yellow == 0 && std::chrono::steady_clock::now() < end) {
        HostWindow::pumpFor(50);
        const std::vector<Rgb> pixels = capture(panel);
        yellow = static_cast<std::size_t>(std::count_if(
            pixels.begin(), pixels.end(), [](Rgb p) { return (p & 0xFFFFFF) == kNewUpdateReady; }));
    }
    EXPECT_GT(yellow, 20u) << "no \"New Update Ready\" yellow in the panel";
    std::printf("update panel, newer build: %s\n", savePng(panel, "update-panel-newer").c_str());
    ::PostMessageW(panel, WM_KEYDOWN, VK_ESCAPE, 1);
    HostWindow::pumpFor(kSettleMs);
    EXPECT_FALSE(::IsWindow(panel));
}

} // namespace
} // namespace vantor::test
