// The FEEDBACK button of the real module, pressed through XTEST in an editor opened in a test
// host window: the report files land in the per-user feedback folder, another client can paste
// the summary while the host keeps calling effEditIdle, and the message box opens as a top-level
// window of its own whose answers run (or do not run) the desktop's opener. The opener is a
// recording stand-in first on PATH, so no real program starts.

#include "home/restored_variable.h"
#include "home/scratch_folder.h"
#include "pasting_client.h"
#include "window_fixture.h"

#include <X11/keysym.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace vantor::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBoxTitle = "Vantor Feedback Shield";
// The centre of the FEEDBACK button (886, 14 .. 968, 42).
constexpr int kFeedbackX = 927;
constexpr int kFeedbackY = 28;
// The box's buttons, relative to the box.
constexpr int kYesX = 468 + 48;
constexpr int kNoX = 580 + 48;
constexpr int kButtonY = 282 + 15;
constexpr int kLeftButton = 1;
constexpr int kWaitMs = 3000;
// How long an answer that must start nothing is watched for a start.
constexpr int kQuietMs = 600;
constexpr const char* kSummaryHeading = "### Vantor Audio Diagnostic Report (`VantorDrive_";

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        found.push_back(entry.path());
    }
    return found;
}

class FeedbackButton : public EditorWindowFixture {
protected:
    FeedbackButton() : EditorWindowFixture(VANTOR_PLUGIN_MODULE) {}

    void SetUp() override {
        ASSERT_FALSE(folder.path().empty()) << "no temporary folder could be made";
        scratch = folder.path();
        fs::create_directories(scratch / "config");
        ::setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
        // The stand-in opener records each start as one line of bracketed arguments, written
        // with one append so that starts running at the same time never mix their lines.
        fs::create_directories(scratch / "bin");
        const fs::path opener = scratch / "bin" / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nline=''\nfor argument in \"$@\"; do "
                                 "line=\"$line[$argument]\"; done\nprintf '%s\\n' \"$line\" >> '"
                              << record().string() << "'\n";
        ::chmod(opener.c_str(), 0755);
        const char* path = std::getenv("PATH");
        ::setenv("PATH", ((scratch / "bin").string() + ":" + (path != nullptr ? path : "")).c_str(),
                 1);
        EditorWindowFixture::SetUp();
    }

    void TearDown() override {
        module.dispatch(vst2::effEditClose);
        idleFor(20);
        EditorWindowFixture::TearDown();
    }

    fs::path record() const { return scratch / "opened.txt"; }
    fs::path feedbackRoot() const { return scratch / "config" / "VantorAudio" / "Feedback"; }
    std::string reportsFolder() const { return (feedbackRoot() / "reports").string(); }

    std::function<void()> idleCall() {
        return [this] {
            module.dispatch(vst2::effEditIdle);
        };
    }

    // Opens the editor, lets it paint its first frame, presses FEEDBACK and waits for the box.
    xcb_window_t pressFeedbackAndWaitForBox(xcb_window_t editor) {
        host.click(editor, kFeedbackX, kFeedbackY, kLeftButton);
        return waitForBox();
    }

    xcb_window_t waitForBox() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (std::chrono::steady_clock::now() < end) {
            idleFor(20);
            const std::vector<xcb_window_t> boxes = client.topLevelsTitled(kBoxTitle);
            if (!boxes.empty()) {
                idleFor(50); // its first frame
                return boxes.front();
            }
        }
        return 0;
    }

    bool boxIsGone() {
        idleFor(50);
        return client.topLevelsTitled(kBoxTitle).empty();
    }

    // The opener's record once it has one line, or whatever it holds after `ms`.
    std::string waitForRecord(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        std::string text;
        while (std::chrono::steady_clock::now() < end) {
            idleFor(20);
            text = readAll(record());
            if (text.find('\n') != std::string::npos) {
                break;
            }
        }
        return text;
    }

    test::RestoredVariable savedConfig{"XDG_CONFIG_HOME"};
    test::RestoredVariable savedPath{"PATH"};
    // A space in every path: the folder must reach the opener as one argument.
    test::ScratchFolder folder{"vantor feedback"};
    fs::path scratch;
    // The display starts before the client connects to it.
    VirtualDisplay& display = virtualDisplay();
    PastingClient client;
};

TEST_F(FeedbackButton, PressWritesReportScreenshotAndLogRow) {
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    idleFor(100); // a painted frame, so the screenshot has a source
    ASSERT_NE(pressFeedbackAndWaitForBox(editor), 0u);

    const std::vector<fs::path> reports = filesIn(feedbackRoot() / "reports");
    ASSERT_EQ(reports.size(), 1u);
    const std::string reportId = reports[0].stem().string();
    EXPECT_EQ(reportId.rfind("VantorDrive_", 0), 0u) << reportId;
    const std::string json = readAll(reports[0]);
    EXPECT_NE(json.find("\"id\": \"" + reportId + "\""), std::string::npos);
    EXPECT_NE(json.find("\"screenshot\": \"screenshots/" + reportId + ".bmp\""), std::string::npos);
    EXPECT_NE(json.find("\"state\": {"), std::string::npos);

    const std::string bmp = readAll(feedbackRoot() / "screenshots" / (reportId + ".bmp"));
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // 1200 x 740 at 24 bits: 3600-byte rows.
    EXPECT_EQ(bmp.size(), 54u + 3600u * 740u);

    const std::string log = readAll(feedbackRoot() / "FEEDBACK_LOG.md");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
    EXPECT_NE(log.find("[screenshots/" + reportId + ".bmp](screenshots/" + reportId + ".bmp)"),
              std::string::npos);
    EXPECT_NE(log.find("[View JSON](reports/" + reportId + ".json)"), std::string::npos);
}

TEST_F(FeedbackButton, BoxIsATopLevelWindowOfItsOwnTransientForTheHostWindow) {
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    const xcb_window_t box = pressFeedbackAndWaitForBox(editor);
    ASSERT_NE(box, 0u);
    EXPECT_EQ(client.transientFor(box), host.parent());
    EXPECT_TRUE(host.isMapped(box));
    const WindowGeometry geometry = host.geometryOf(box);
    EXPECT_EQ(geometry.width, 700);
    EXPECT_EQ(geometry.height, 330);
    EXPECT_EQ(client.textProperty(box, client.atom("_NET_WM_NAME")), kBoxTitle);
}

struct PasteCase {
    const char* name;
    const char* target;
    const char* type;
};

class FeedbackClipboard : public FeedbackButton, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(FeedbackClipboard, AnotherClientPastesTheSummaryWhileTheHostIdles) {
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    ASSERT_NE(pressFeedbackAndWaitForBox(editor), 0u);
    ASSERT_TRUE(client.ok());
    EXPECT_EQ(client.selectionOwner("CLIPBOARD"), editor);

    const auto pasted = client.paste(GetParam().target, idleCall());
    ASSERT_TRUE(pasted.has_value()) << "the editor refused or did not answer";
    EXPECT_EQ(pasted->type, client.atom(GetParam().type));
    EXPECT_EQ(pasted->format, 8);
    EXPECT_EQ(pasted->bytes.rfind(kSummaryHeading, 0), 0u) << pasted->bytes.substr(0, 80);
    EXPECT_NE(pasted->bytes.find("- **Local Report File**: `" + reportsFolder() + "/"),
              std::string::npos);
    EXPECT_EQ(pasted->bytes.substr(pasted->bytes.size() - 11), "</details>\n");
}

INSTANTIATE_TEST_SUITE_P(Targets, FeedbackClipboard,
                         ::testing::Values(PasteCase{"Utf8", "UTF8_STRING", "UTF8_STRING"},
                                           PasteCase{"Latin1", "STRING", "STRING"},
                                           PasteCase{"Text", "TEXT", "UTF8_STRING"}),
                         [](const ::testing::TestParamInfo<PasteCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(FeedbackButton, ClipboardOffersItsTargetsAndRefusesOthers) {
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    ASSERT_NE(pressFeedbackAndWaitForBox(editor), 0u);

    const auto targets = client.paste("TARGETS", idleCall());
    ASSERT_TRUE(targets.has_value());
    EXPECT_EQ(targets->format, 32);
    std::vector<xcb_atom_t> offered(targets->bytes.size() / 4);
    std::memcpy(offered.data(), targets->bytes.data(), offered.size() * 4);
    for (const char* name : {"UTF8_STRING", "STRING", "TARGETS"}) {
        EXPECT_NE(std::find(offered.begin(), offered.end(), client.atom(name)), offered.end())
            << name;
    }
    EXPECT_FALSE(client.paste("image/png", idleCall()).has_value());
}

TEST_F(FeedbackButton, ClosingEditorHandsTheSummaryToARunningClipboardManager) {
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    ASSERT_NE(pressFeedbackAndWaitForBox(editor), 0u);

    // The manager answers the closing editor from its own thread, as a separate process would,
    // while the test's thread is inside effEditClose.
    PastingClient manager;
    ASSERT_TRUE(manager.ok());
    xcb_connection_t* c = manager.raw();
    const xcb_atom_t managerSelection = manager.atom("CLIPBOARD_MANAGER");
    const xcb_atom_t saveTargets = manager.atom("SAVE_TARGETS");
    const xcb_atom_t clipboard = manager.atom("CLIPBOARD");
    const xcb_atom_t utf8 = manager.atom("UTF8_STRING");
    const xcb_atom_t saved = manager.atom("VANTOR_TEST_SAVED");
    xcb_set_selection_owner(c, manager.ownWindow(), managerSelection, XCB_CURRENT_TIME);
    xcb_flush(c);
    ASSERT_EQ(manager.selectionOwner("CLIPBOARD_MANAGER"), manager.ownWindow());

    std::atomic<bool> stop{false};
    std::string savedText;
    std::thread managerThread([&] {
        xcb_selection_request_event_t request{};
        bool asked = false;
        while (!stop) {
            xcb_generic_event_t* event = xcb_poll_for_event(c);
            if (event == nullptr) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            const uint8_t type = event->response_type & 0x7F;
            if (type == XCB_SELECTION_REQUEST && !asked) {
                request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
                asked = request.target == saveTargets;
                xcb_convert_selection(c, manager.ownWindow(), clipboard, utf8, saved,
                                      XCB_CURRENT_TIME);
                xcb_flush(c);
            } else if (type == XCB_SELECTION_NOTIFY && asked) {
                savedText = manager.textProperty(manager.ownWindow(), saved);
                xcb_selection_notify_event_t done{};
                done.response_type = XCB_SELECTION_NOTIFY;
                done.requestor = request.requestor;
                done.selection = request.selection;
                done.target = request.target;
                done.property = request.property;
                xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&done));
                xcb_flush(c);
                stop = true;
            }
            std::free(event);
        }
    });
    module.dispatch(vst2::effEditClose);
    stop = true;
    managerThread.join();
    EXPECT_EQ(savedText.rfind(kSummaryHeading, 0), 0u) << savedText.substr(0, 80);
    EXPECT_TRUE(boxIsGone());
}

enum class Gesture { ClickYes, Return, ClickNo, Escape, WindowManagerClose };

struct AnswerCase {
    const char* name;
    Gesture gesture;
    bool opens;
};

class FeedbackAnswers : public FeedbackButton, public ::testing::WithParamInterface<AnswerCase> {
protected:
    void answer(xcb_window_t box, Gesture gesture) {
        switch (gesture) {
        case Gesture::ClickYes:
            host.click(box, kYesX, kButtonY, kLeftButton);
            break;
        case Gesture::ClickNo:
            host.click(box, kNoX, kButtonY, kLeftButton);
            break;
        case Gesture::Return:
            host.tapKey(XK_Return);
            break;
        case Gesture::Escape:
            host.tapKey(XK_Escape);
            break;
        case Gesture::WindowManagerClose:
            client.requestClose(box);
            break;
        }
    }
};

TEST_P(FeedbackAnswers, YesOpensTheReportsFolderAndNoStartsNothing) {
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    const xcb_window_t box = pressFeedbackAndWaitForBox(editor);
    ASSERT_NE(box, 0u);
    answer(box, GetParam().gesture);

    const std::string opened = waitForRecord(GetParam().opens ? kWaitMs : kQuietMs);
    if (GetParam().opens) {
        EXPECT_EQ(opened, "[" + reportsFolder() + "]\n");
    } else {
        EXPECT_EQ(opened, "");
    }
    EXPECT_TRUE(boxIsGone());
    EXPECT_EQ(host.inputFocus(), host.topLevel()) << "the keyboard is not back on the host window";
    // Whatever the plug-in started has been collected by the idle pump: the only child of this
    // "host" left is the virtual X server, still running, so no child has ended unreaped.
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), 0) << "a started program was left as a zombie";
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, FeedbackAnswers,
    ::testing::Values(AnswerCase{"ClickYes", Gesture::ClickYes, true},
                      AnswerCase{"Return", Gesture::Return, true},
                      AnswerCase{"ClickNo", Gesture::ClickNo, false},
                      AnswerCase{"Escape", Gesture::Escape, false},
                      AnswerCase{"WindowManagerClose", Gesture::WindowManagerClose, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& row) { return std::string(row.param.name); });

TEST_F(FeedbackButton, YesInDeveloperModeAlsoStartsTheDashboardAndOpensItsPage) {
    // The developer workspace switches developer mode on; its dashboard command records its
    // start in the same file as the opener.
    const fs::path workspace = scratch / "config" / "VantorAudio" / "DevWorkspace";
    fs::create_directories(workspace);
    std::ofstream(workspace / "dashboard")
        << "#!/bin/sh\necho '[dashboard]' >> '" << record().string() << "'\n";
    ::chmod((workspace / "dashboard").c_str(), 0755);

    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    ASSERT_NE(pressFeedbackAndWaitForBox(editor), 0u);
    host.tapKey(XK_Return);

    // The three start independently, so they may finish in any order.
    std::vector<std::string> starts;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (starts.size() < 3 && std::chrono::steady_clock::now() < end) {
        idleFor(20);
        std::istringstream lines(readAll(record()));
        starts.clear();
        for (std::string line; std::getline(lines, line);) {
            starts.push_back(line);
        }
    }
    std::sort(starts.begin(), starts.end());
    const std::vector<std::string> expected{
        "[" + (workspace / "feedback_inbox" / "reports").string() + "]", "[dashboard]",
        "[http://127.0.0.1:7865/]"};
    EXPECT_EQ(starts, expected);
}

TEST_F(FeedbackButton, SecondPressBringsItsReportToTheOpenBox) {
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    const xcb_window_t box = pressFeedbackAndWaitForBox(editor);
    ASSERT_NE(box, 0u);
    idleFor(kSettleMs); // past the double-click time: the next click is a press of its own
    host.click(editor, kFeedbackX, kFeedbackY, kLeftButton);
    idleFor(kSettleMs);

    EXPECT_EQ(client.topLevelsTitled(kBoxTitle), std::vector<xcb_window_t>{box});
    const std::string log = readAll(feedbackRoot() / "FEEDBACK_LOG.md");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << "both presses made a report";
}

TEST_F(FeedbackButton, ClosingTheEditorClosesTheOpenBoxWithoutAnswering) {
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    ASSERT_NE(pressFeedbackAndWaitForBox(editor), 0u);

    module.dispatch(vst2::effEditClose);
    EXPECT_TRUE(boxIsGone());
    EXPECT_EQ(waitForRecord(kQuietMs), "");
    // The editor opens again, and so does a new box.
    const xcb_window_t reopened = openEditor();
    ASSERT_NE(reopened, 0u);
    EXPECT_NE(pressFeedbackAndWaitForBox(reopened), 0u);
}

TEST_F(FeedbackButton, HostDestroyingItsWindowTakesTheBoxAlong) {
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    ASSERT_NE(pressFeedbackAndWaitForBox(editor), 0u);

    host.destroyParent();
    EXPECT_TRUE(boxIsGone());
    EXPECT_EQ(waitForRecord(kQuietMs), "");
}

} // namespace
} // namespace vantor::test
