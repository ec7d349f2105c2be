// A display server that stops answering while the editor is open: the window's queries give up
// after their fixed limit instead of holding the host's UI thread until the server comes back.

#include "platform/child_window.h"
#include "test_host_window.h"
#include "x11/virtual_display.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>

namespace vantor::test {
namespace {

// Far above the per-answer limit, far below "forever".
constexpr auto kPatience = std::chrono::seconds(3);

class StalledServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(virtualDisplay().running()) << virtualDisplay().failure();
        ASSERT_TRUE(host.open(400, 300));
        ASSERT_TRUE(window.open(host.parent(), 200, 100, "stalled"));
    }

    void TearDown() override {
        virtualDisplay().thaw();
        window.close();
        host.syncHost();
    }

    // Runs `query` on the window while the server is stopped; true when it returned in time.
    // The window is used by the worker thread alone until it returns.
    template <typename Query> bool returnsWhileFrozen(Query query) {
        virtualDisplay().freeze();
        std::future<void> done = std::async(std::launch::async, query);
        const bool inTime = done.wait_for(kPatience) == std::future_status::ready;
        virtualDisplay().thaw();
        done.wait();
        return inTime;
    }

    TestHostWindow host;
    platform::ChildWindow window;
};

TEST_F(StalledServer, FindingTheHostTopLevelGivesUp) {
    uintptr_t found = 1;
    EXPECT_TRUE(returnsWhileFrozen([&] { found = window.hostTopLevel(); }));
    EXPECT_EQ(found, 0u);
}

TEST_F(StalledServer, HidingTheHostWindowGivesUp) {
    EXPECT_TRUE(returnsWhileFrozen([&] { window.hideHostWindow(40); }));
}

TEST_F(StalledServer, CopyingToTheClipboardGivesUp) {
    bool copied = true;
    EXPECT_TRUE(returnsWhileFrozen([&] { copied = window.copyTextToClipboard("summary"); }));
    EXPECT_FALSE(copied);
}

} // namespace
} // namespace vantor::test
