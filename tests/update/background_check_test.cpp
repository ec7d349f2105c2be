// The UPDATE action's network work runs on workers: the calls the editor makes on the host's UI
// thread (opening the panel, finishing a hand-over) return at once while a slow or dripping site
// holds the check and the download, and a client destroyed during its check is never touched.
// These tests also run under ThreadSanitizer (scripts/sanitize.sh).

#include "update/update_action.h"
#include "update/update_client.h"
#include "update/updater_handover_job.h"
#include "update_fixture.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace vantor::update {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Far above what returning at once takes, far below what waiting for any request would.
constexpr auto kUiCallLimit = 50ms;

class BackgroundCheck : public test::UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        if (!networkReady()) {
            GTEST_SKIP() << "needs python3 and openssl";
        }
    }
    void publishNewer() {
        writeFile(siteRoot() / "default" / "version_manifest.json",
                  test::manifestFor("VantorDrive", "1.3.0", "20261203", "Faster"));
    }
    // Waits, as the idle pump would, for the client's check to end.
    static UpdateState settledState(const VantorUpdateClient& client) {
        const auto deadline = Clock::now() + 15s;
        while (client.currentState() == UpdateState::Checking && Clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
        return client.currentState();
    }
    // Waits for every check that holds the client's token to end.
    static bool checksEnded(const std::weak_ptr<const VantorUpdateClient::LifeGuard>& token) {
        const auto deadline = Clock::now() + 15s;
        while (!token.expired() && Clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
        return token.expired();
    }
};

TEST_F(BackgroundCheck, PanelOpensAtOnceInTheCheckingFormAndTheResultArrivesLater) {
    publishNewer();
    test::TestHttpServer& site = startSite(1.5);
    VantorUpdateClient client(localSources(site.address("/slow/default")));
    client.detectInstallation();

    const auto start = Clock::now();
    const UpdatePanelState opening = openUpdatePanel(client, 1.0f);
    EXPECT_LT(Clock::now() - start, kUiCallLimit);
    EXPECT_EQ(opening.status, UpdateState::Checking);
    EXPECT_EQ(client.currentState(), UpdateState::Checking);

    EXPECT_EQ(settledState(client), UpdateState::UpdateAvailable);
    EXPECT_EQ(client.infoCopy().latestNotes, "Faster");
}

TEST_F(BackgroundCheck, SecondPressJoinsTheRunningCheck) {
    publishNewer();
    test::TestHttpServer& site = startSite(1.0);
    VantorUpdateClient client(localSources(site.address("/slow/default")));
    client.detectInstallation();
    ASSERT_TRUE(client.startCheck());
    ASSERT_TRUE(client.startCheck());
    EXPECT_EQ(settledState(client), UpdateState::UpdateAvailable);
    EXPECT_EQ(site.requests().size(), 1u);
}

TEST_F(BackgroundCheck, ClientDestroyedDuringTheCheckIsNeverTouched) {
    publishNewer();
    test::TestHttpServer& site = startSite(1.0);
    auto client = std::make_unique<VantorUpdateClient>(localSources(site.address("/slow/default")));
    client->detectInstallation();
    const std::weak_ptr<const VantorUpdateClient::LifeGuard> token = client->lifeGuardToken();

    openUpdatePanel(*client, 1.0f);
    ASSERT_EQ(site.waitForRequests(1, 5s).size(), 1u);
    client.reset(); // the instance goes while the site is still answering
    // The worker ends on its own; AddressSanitizer reports any write into the freed client.
    EXPECT_TRUE(checksEnded(token));
}

class BackgroundHandOver : public BackgroundCheck {
protected:
    UpdateInfo pluginInfo() const {
        UpdateInfo info;
        info.pluginName = "VantorDrive";
        info.installedVersion = "1.2.0";
        info.installedBuild = kInstalledBuild;
        info.pluginPath = (scratch() / "plugins" / "VantorDrive.so").string();
        return info;
    }
    // The updater download drips; no updater is installed anywhere the hand-over looks.
    UpdateSources drippingSources(test::TestHttpServer& site) const {
        UpdateSources sources = localSources(site.address("/drip"));
        sources.deadlines.updaterMilliseconds = 1500;
        return sources;
    }
};

TEST_F(BackgroundHandOver, FinishingNeverWaitsForTheDownload) {
    test::TestHttpServer& site = startSite();
    HandOverJob job;
    platform::StartedPrograms programs;
    auto start = Clock::now();
    ASSERT_TRUE(job.start(pluginInfo(), drippingSources(site)));
    auto longest = Clock::now() - start;

    std::optional<HandOverOutcome> outcome;
    const auto deadline = Clock::now() + 15s;
    while (!outcome && Clock::now() < deadline) {
        start = Clock::now();
        outcome = job.finish(programs);
        longest = std::max(longest, Clock::now() - start);
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(outcome.has_value());
    // The download hit its deadline, so no updater: the repository page instead (or nothing,
    // where no desktop opener is installed).
    EXPECT_NE(*outcome, HandOverOutcome::UpdaterStarted);
    EXPECT_FALSE(job.running());
    EXPECT_LT(longest, kUiCallLimit)
        << std::chrono::duration_cast<std::chrono::microseconds>(longest).count() << " us";
    EXPECT_GE(site.requests().size(), 1u);
}

TEST_F(BackgroundHandOver, AbandonedHandOverStartsNothing) {
    test::TestHttpServer& site = startSite();
    platform::StartedPrograms programs;
    {
        HandOverJob job;
        ASSERT_TRUE(job.start(pluginInfo(), drippingSources(site)));
        ASSERT_EQ(site.waitForRequests(1, 5s).size(), 1u);
        job.abandon();
        EXPECT_FALSE(job.finish(programs).has_value());
    } // the panel goes with its job while the worker still downloads
    // The worker ends at its deadline and drops what it found.
    std::this_thread::sleep_for(2500ms);
    EXPECT_EQ(programs.running(), 0u);
}

} // namespace
} // namespace vantor::update
