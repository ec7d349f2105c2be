#include "platform/linux/ui/rounded_shape.h"
#include "platform/screen_metrics.h"
#include "update/panel_screen.h"
#include "update/update_panel_window.h"
#include "update_fixture.h"
#include "x11/virtual_display.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace vantor::update {
namespace {

using namespace std::chrono_literals;

// Root window properties and synthetic events on the private display, as a desktop and a
// user would give them.
class DisplayDriver {
public:
    DisplayDriver() {
        connection = xcb_connect(nullptr, nullptr);
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }
    ~DisplayDriver() {
        xcb_delete_property(connection, root, atom("_NET_WORKAREA"));
        xcb_delete_property(connection, root, XCB_ATOM_RESOURCE_MANAGER);
        settle();
        xcb_disconnect(connection);
    }
    DisplayDriver(const DisplayDriver&) = delete;
    DisplayDriver& operator=(const DisplayDriver&) = delete;

    void setWorkArea(uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
        const uint32_t area[] = {x, y, w, h};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, atom("_NET_WORKAREA"),
                            XCB_ATOM_CARDINAL, 32, 4, area);
        settle();
    }
    void setResources(const std::string& text) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, XCB_ATOM_RESOURCE_MANAGER,
                            XCB_ATOM_STRING, 8, static_cast<uint32_t>(text.size()), text.data());
        settle();
    }
    // A left press at (x, y) in the window, at (rootX, rootY) on the screen.
    void press(uintptr_t window, int x, int y, int rootX = 0, int rootY = 0) {
        xcb_button_press_event_t event{};
        event.response_type = XCB_BUTTON_PRESS;
        event.detail = 1;
        event.event = static_cast<xcb_window_t>(window);
        event.event_x = static_cast<int16_t>(x);
        event.event_y = static_cast<int16_t>(y);
        event.root_x = static_cast<int16_t>(rootX);
        event.root_y = static_cast<int16_t>(rootY);
        send(window, &event, XCB_EVENT_MASK_BUTTON_PRESS);
    }
    void release(uintptr_t window, int x, int y) {
        xcb_button_release_event_t event{};
        event.response_type = XCB_BUTTON_RELEASE;
        event.detail = 1;
        event.event = static_cast<xcb_window_t>(window);
        event.event_x = static_cast<int16_t>(x);
        event.event_y = static_cast<int16_t>(y);
        send(window, &event, XCB_EVENT_MASK_BUTTON_RELEASE);
    }
    void askToClose(uintptr_t window) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = static_cast<xcb_window_t>(window);
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        send(window, &event, XCB_EVENT_MASK_NO_EVENT);
    }

    // The window's top-left corner on the screen.
    // A mapped top-level window at (x, y), as the window a panel belongs to.
    uintptr_t ownerWindow(int x, int y, uint16_t width, uint16_t height) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_window_t window = xcb_generate_id(connection);
        constexpr uint32_t kUnmanaged[] = {1}; // placed where asked, as no manager runs here
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, static_cast<int16_t>(x),
                          static_cast<int16_t>(y), width, height, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_OVERRIDE_REDIRECT, kUnmanaged);
        xcb_map_window(connection, window);
        settle();
        return window;
    }
    std::pair<int, int> placeOf(uintptr_t window) {
        xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            connection,
            xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window), root, 0, 0),
            nullptr);
        const std::pair<int, int> place = origin != nullptr
                                              ? std::pair<int, int>{origin->dst_x, origin->dst_y}
                                              : std::pair<int, int>{-1, -1};
        std::free(origin);
        return place;
    }

    // The window's outline as SHAPE holds it, top to bottom.
    std::vector<platform::ShapeBand> outlineOf(uintptr_t window) {
        std::vector<platform::ShapeBand> bands;
        xcb_shape_get_rectangles_reply_t* reply = xcb_shape_get_rectangles_reply(
            connection,
            xcb_shape_get_rectangles(connection, static_cast<xcb_window_t>(window),
                                     XCB_SHAPE_SK_BOUNDING),
            nullptr);
        if (reply != nullptr) {
            const xcb_rectangle_t* rectangles = xcb_shape_get_rectangles_rectangles(reply);
            for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i) {
                bands.push_back(
                    {rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height});
            }
        }
        std::free(reply);
        return bands;
    }

    // Listens, as a window manager does, for the requests clients send to the root window.
    void listenToRootRequests() {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        settle();
    }
    // The next _NET_WM_MOVERESIZE sent to the root within `limit`, if one comes.
    std::optional<xcb_client_message_event_t> nextMoveRequest(std::chrono::milliseconds limit) {
        const xcb_atom_t moveResize = atom("_NET_WM_MOVERESIZE");
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection);
            if (event == nullptr) {
                std::this_thread::sleep_for(5ms);
                continue;
            }
            std::optional<xcb_client_message_event_t> found;
            if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (message->type == moveResize) {
                    found = *message;
                }
            }
            std::free(event);
            if (found) {
                return found;
            }
        }
        return std::nullopt;
    }

private:
    // A round trip: everything sent before has been carried out when the reply arrives, so the
    // next connection to ask sees it.
    void settle() {
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t found = reply->atom;
        std::free(reply);
        return found;
    }
    template <class Event> void send(uintptr_t window, const Event* event, uint32_t mask) {
        char bytes[32] = {};
        std::memcpy(bytes, event, sizeof *event);
        xcb_send_event(connection, 0, static_cast<xcb_window_t>(window), mask, bytes);
        xcb_flush(connection);
    }

    xcb_connection_t* connection;
    xcb_window_t root;
};

class PanelOnDisplay : public test::UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        if (!test::virtualDisplay().running()) {
            GTEST_SKIP() << test::virtualDisplay().failure();
        }
        display.emplace();
        const auto bin = scratch() / "bin";
        writeFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" +
                                        (scratch() / "opened.txt").string() + "'\n");
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        ::setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
        info.pluginName = "VantorDrive";
        info.installedVersion = "1.2.0";
        info.installedBuild = 20261202;
    }

    // Services the panel as the idle pump would, until it answers or the time is up.
    static DialogAnswer serviceUntilAnswered(UpdatePanelWindow& panel) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        DialogAnswer choice = DialogAnswer::None;
        while (choice == DialogAnswer::None && panel.isOpen() &&
               std::chrono::steady_clock::now() < deadline) {
            choice = panel.service();
            std::this_thread::sleep_for(10ms);
        }
        return choice;
    }

    UpdateInfo info;
    std::optional<DisplayDriver> display;

private:
    std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
    test::RestoredVariable restoredPath{"PATH"};
};

TEST_F(PanelOnDisplay, ScaleComesFromTheWorkAreaAndTheDesktopDpi) {
    display->setWorkArea(0, 0, 1280, 680);
    display->setResources("Xft.antialias:\t1\nXft.dpi:\t192\n");
    platform::ScreenMetrics metrics;
    ASSERT_TRUE(platform::readScreenMetrics(metrics));
    EXPECT_EQ(metrics.settingDpi, 192);
    EXPECT_EQ(monitorWorkArea().width, 1280);
    EXPECT_EQ(monitorWorkArea().height, 680);
    EXPECT_NEAR(panelScale(), 1.877f, 1e-3);
}

TEST_F(PanelOnDisplay, WithoutAWindowManagerTheScreenIsTheWorkArea) {
    platform::ScreenMetrics metrics;
    ASSERT_TRUE(platform::readScreenMetrics(metrics));
    const WorkArea area = monitorWorkArea();
    EXPECT_EQ(area.width, metrics.screenWidth);
    EXPECT_EQ(area.height, metrics.screenHeight);
}

TEST_F(PanelOnDisplay, OpensCentredOnTheWorkArea) {
    display->setWorkArea(100, 50, 1000, 700);
    UpdatePanelWindow panel;
    ASSERT_TRUE(panel.show(0, makePanelState(info, UpdateState::UpToDate, 1.0f),
                           localSources(closedAddress())));
    // 100 + (1000 - 500) / 2, 50 + (700 - 326) / 2.
    EXPECT_EQ(display->placeOf(panel.nativeHandle()), (std::pair<int, int>{350, 237}));
}

TEST_F(PanelOnDisplay, OpensCentredOnItsOwnerWindow) {
    display->setWorkArea(100, 50, 1000, 700);
    const uintptr_t owner = display->ownerWindow(40, 30, 1200, 740);
    UpdatePanelWindow panel;
    ASSERT_TRUE(panel.show(owner, makePanelState(info, UpdateState::UpToDate, 1.0f),
                           localSources(closedAddress())));
    // 40 + (1200 - 500) / 2, 30 + (740 - 326) / 2.
    EXPECT_EQ(display->placeOf(panel.nativeHandle()), (std::pair<int, int>{390, 237}));
}

TEST_F(PanelOnDisplay, CornersAreRoundedToTheScaledDiameter) {
    UpdatePanelWindow panel;
    ASSERT_TRUE(panel.show(0, makePanelState(info, UpdateState::UpToDate, 2.0f),
                           localSources(closedAddress())));
    const std::vector<platform::ShapeBand> outline = display->outlineOf(panel.nativeHandle());
    const std::vector<platform::ShapeBand> rounded =
        platform::roundedRectBands(1000, 652, panelCornerDiameter(2.0f));
    ASSERT_EQ(outline.size(), rounded.size());
    for (std::size_t i = 0; i < rounded.size(); ++i) {
        EXPECT_EQ(outline[i].x, rounded[i].x) << "band " << i;
        EXPECT_EQ(outline[i].width, rounded[i].width) << "band " << i;
    }
    // The top row stands well in from both sides at a 24-pixel diameter; the middle is whole.
    EXPECT_GE(outline.front().x, 6);
    EXPECT_EQ(outline[outline.size() / 2].width, 1000);
}

// twm knows nothing of _NET_WM_MOVERESIZE, so what is checked is the request an EWMH manager
// acts on: sent to the root with the press's screen position, "move" by the left button.
TEST_F(PanelOnDisplay, APressOnTheHeaderAsksTheWindowManagerToMoveIt) {
    display->listenToRootRequests();
    UpdatePanelWindow panel;
    ASSERT_TRUE(panel.show(0, makePanelState(info, UpdateState::UpToDate, 1.0f),
                           localSources(closedAddress())));
    EXPECT_EQ(panel.service(), DialogAnswer::None);
    display->nextMoveRequest(50ms); // drains what opening sent

    display->press(panel.nativeHandle(), 238, 288, 900, 600); // between the buttons
    const auto deadline = std::chrono::steady_clock::now() + 300ms;
    while (std::chrono::steady_clock::now() < deadline) {
        EXPECT_EQ(panel.service(), DialogAnswer::None);
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(display->nextMoveRequest(100ms).has_value());

    display->press(panel.nativeHandle(), 200, 20, 612, 345); // the header band
    std::optional<xcb_client_message_event_t> move;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!move && std::chrono::steady_clock::now() < end) {
        EXPECT_EQ(panel.service(), DialogAnswer::None);
        move = display->nextMoveRequest(20ms);
    }
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->window, static_cast<xcb_window_t>(panel.nativeHandle()));
    EXPECT_EQ(move->format, 32);
    EXPECT_EQ(move->data.data32[0], 612u); // the pointer on the screen
    EXPECT_EQ(move->data.data32[1], 345u);
    EXPECT_EQ(move->data.data32[2], 8u); // move
    EXPECT_EQ(move->data.data32[3], 1u); // by the left button
    EXPECT_EQ(move->data.data32[4], 1u); // asked for by an application
    EXPECT_TRUE(panel.isOpen());
}

TEST_F(PanelOnDisplay, ReleasePortalOpensThePortalPage) {
    UpdatePanelWindow panel;
    const UpdateSources sources = localSources(closedAddress());
    ASSERT_TRUE(panel.show(0, makePanelState(info, UpdateState::UpToDate, 1.0f), sources));
    EXPECT_EQ(panel.service(), DialogAnswer::None);
    display->press(panel.nativeHandle(), 300, 288);
    EXPECT_EQ(serviceUntilAnswered(panel), kPanelChoicePortal);
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(panel.lastOutcome(), ChoiceOutcome::PortalOpened);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!std::filesystem::exists(scratch() / "opened.txt") &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(readFile(scratch() / "opened.txt"), sources.portalPage + "\n");
}

TEST_F(PanelOnDisplay, WindowManagersCloseDoesNothingFurther) {
    UpdatePanelWindow panel;
    ASSERT_TRUE(panel.show(0, makePanelState(info, UpdateState::UpdateAvailable, 1.5f),
                           localSources(closedAddress())));
    EXPECT_EQ(panel.service(), DialogAnswer::None);
    display->askToClose(panel.nativeHandle());
    EXPECT_EQ(serviceUntilAnswered(panel), kPanelChoiceClose);
    EXPECT_EQ(panel.lastOutcome(), ChoiceOutcome::Nothing);
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(std::filesystem::exists(scratch() / "opened.txt"));
}

// A panel that cannot open (here: no size at all) gives way to the Yes/No/Cancel box, whose
// answers act as the panel's would.
TEST_F(PanelOnDisplay, PanelThatCannotOpenGivesWayToTheYesNoCancelBox) {
    UpdatePanelWindow panel;
    const UpdateSources sources = localSources(closedAddress());
    const UpdatePanelState unopenable = makePanelState(info, UpdateState::UpToDate, 0.0f);
    ASSERT_TRUE(panel.show(0, unopenable, sources));
    ASSERT_TRUE(panel.isOpen());
    EXPECT_EQ(panel.service(), DialogAnswer::None);
    display->askToClose(panel.nativeHandle());
    EXPECT_EQ(serviceUntilAnswered(panel), kPanelChoiceClose);
    EXPECT_EQ(panel.lastOutcome(), ChoiceOutcome::Nothing);

    ASSERT_TRUE(panel.show(0, unopenable, sources));
    EXPECT_EQ(panel.service(), DialogAnswer::None);
    const platform::IntRect no = dialogs::boxButtonRect(dialogs::BoxButtons::YesNoCancel, 1);
    display->press(panel.nativeHandle(), no.left + 10, no.top + 10);
    display->release(panel.nativeHandle(), no.left + 10, no.top + 10);
    EXPECT_EQ(serviceUntilAnswered(panel), kPanelChoicePortal);
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(panel.lastOutcome(), ChoiceOutcome::PortalOpened);
}

// The whole UPDATE path as the editor's idle pump drives it, against a site that answers the
// check slowly and drips the updater: no call on the UI thread waits for either.
TEST_F(PanelOnDisplay, NoUiCallWaitsForTheCheckOrTheDownload) {
    if (!networkReady()) {
        GTEST_SKIP() << "needs python3 and openssl";
    }
    writeFile(siteRoot() / "version_manifest.json", // served below /slow after its delay
              test::manifestFor("VantorDrive", "1.3.0", "20261203"));
    test::TestHttpServer& site = startSite(1.0);
    UpdateSources sources = localSources(site.address("/slow"));
    sources.deadlines.updaterMilliseconds = 1500;
    VantorUpdateClient client(sources);
    client.detectInstallation();
    UpdatePanelWindow panel;
    using Clock = std::chrono::steady_clock;
    Clock::duration longest{};
    const auto timed = [&longest](auto&& call) {
        const auto start = Clock::now();
        call();
        longest = std::max(longest, Clock::now() - start);
    };

    timed([&] { ASSERT_TRUE(openUpdatePanel(client, 0, panel)); });
    EXPECT_EQ(panel.state().status, UpdateState::Checking);
    // The first paint loads the panel's fonts (tens of milliseconds, the same without any
    // network); what is measured is everything after it.
    panel.service();
    auto deadline = Clock::now() + 10s;
    while (panel.state().status == UpdateState::Checking && Clock::now() < deadline) {
        timed([&] {
            panel.follow(client);
            panel.service();
        });
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(panel.state().status, UpdateState::UpdateAvailable);
    EXPECT_EQ(panel.state().info.latestBuild, 20261203u);

    // The primary button: the updater's download below /slow/precompiled is slow too (1 s), then
    // the updater is missing, and the repository page opens.
    const float scale = panel.state().scale;
    display->press(panel.nativeHandle(), static_cast<int>(100 * scale),
                   static_cast<int>(288 * scale));
    deadline = Clock::now() + 10s;
    DialogAnswer choice = DialogAnswer::None;
    while (
        (choice == DialogAnswer::None || panel.lastOutcome() == ChoiceOutcome::HandOverUnderWay) &&
        Clock::now() < deadline) {
        timed([&] {
            const DialogAnswer answered = panel.service();
            choice = choice == DialogAnswer::None ? answered : choice;
        });
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(choice, kPanelChoiceUpdater);
    EXPECT_EQ(panel.lastOutcome(), ChoiceOutcome::RepositoryOpened);
    EXPECT_LT(longest, 50ms)
        << std::chrono::duration_cast<std::chrono::microseconds>(longest).count() << " us";
    std::printf("longest UI-thread call: %lld us\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::microseconds>(longest).count()));
}

} // namespace
} // namespace vantor::update
