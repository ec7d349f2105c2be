#include "case_names.h"
#include "platform/wall_clock.h"
#include "update/update_client.h"
#include "update_fixture.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

namespace vantor::update {
namespace {

using namespace std::chrono_literals;

class UpdateCheck : public test::UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        if (!networkReady()) {
            GTEST_SKIP() << "needs python3 and openssl";
        }
    }
    // A manifest below the site's root, at <folder>/version_manifest.json.
    void publish(const std::string& folder, const std::string& manifest) {
        writeFile(siteRoot() / folder / "version_manifest.json", manifest);
    }
    static void check(VantorUpdateClient& client) {
        client.checkForUpdates(client.pluginNameCopy(), client.installedBuildValue());
    }
    static std::string pathOf(const test::RecordedRequest& request) {
        const std::string target = request.target();
        return target.substr(0, target.find('?'));
    }
};

TEST_F(UpdateCheck, DetectionNamesTheInstallationAndTheModuleHoldingTheCode) {
    VantorUpdateClient client(localSources(closedAddress()));
    EXPECT_EQ(client.currentState(), UpdateState::Idle);
    client.detectInstallation();
    const UpdateInfo info = client.infoCopy();
    EXPECT_EQ(info.pluginName, "VantorDrive");
    EXPECT_EQ(info.installedVersion, "1.2.0");
    EXPECT_EQ(info.installedBuild, 20261202u);
    // In this test program the plug-in's code is linked into the program itself.
    EXPECT_EQ(info.pluginPath, std::filesystem::canonical("/proc/self/exe").string());
    EXPECT_TRUE(info.latestVersion.empty());
    EXPECT_EQ(info.latestBuild, 0u);
}

TEST_F(UpdateCheck, DefaultManifestRequestIsFreshAndNamesTheSuite) {
    test::TestHttpServer& site = startSite();
    publish("default", test::manifestFor("VantorDrive", "1.3.0", "20261203", "New\\nengine"));
    VantorUpdateClient client(localSources(site.address("/default")));
    client.detectInstallation();
    const int64_t before = platform::unixSecondsNow();
    check(client);
    const int64_t after = platform::unixSecondsNow();

    EXPECT_EQ(client.currentState(), UpdateState::UpdateAvailable);
    const UpdateInfo info = client.infoCopy();
    EXPECT_EQ(info.latestVersion, "1.3.0");
    EXPECT_EQ(info.latestBuild, 20261203u);
    EXPECT_EQ(info.latestNotes, "New\\nengine");

    const auto requests = site.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].requestLine.substr(0, 4), "GET ");
    EXPECT_EQ(pathOf(requests[0]), "/default/version_manifest.json");
    const std::string target = requests[0].target();
    const int64_t stamp = std::stoll(target.substr(target.find("?t=") + 3));
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    EXPECT_EQ(requests[0].header("User-Agent"), "VantorAudioSuite/1.0");
    EXPECT_EQ(requests[0].header("Cache-Control"), "no-cache");
    EXPECT_EQ(requests[0].header("Pragma"), "no-cache");
}

TEST_F(UpdateCheck, DeveloperManifestAnswersBeforeAnyRequest) {
    test::TestHttpServer& site = startSite();
    publish("default", test::manifestFor("VantorDrive", "1.3.0", "20261203"));
    writeFile(workspace() / "version_manifest.json",
              test::manifestFor("VantorDrive", "1.2.0", "20261202"));
    VantorUpdateClient client(localSources(site.address("/default")));
    client.detectInstallation();
    check(client);
    EXPECT_EQ(client.currentState(), UpdateState::UpToDate);
    EXPECT_TRUE(site.requests().empty());
}

struct SourceOrderCase {
    const char* name;
    bool validDeveloperManifest;
    bool developerManifestPresent;
    const char* override; // settings TunnelUrl suffix on the site, or "" for none
    bool overrideValid;
    bool defaultValid;
    std::vector<std::string> expectedPaths;
    UpdateState expectedState;
};

class CheckSourceOrder : public UpdateCheck,
                         public ::testing::WithParamInterface<SourceOrderCase> {};

TEST_P(CheckSourceOrder, FallsThroughToTheDefaultAndFailsOnlyAfterIt) {
    const SourceOrderCase& row = GetParam();
    test::TestHttpServer& site = startSite();
    const std::string newer = test::manifestFor("VantorDrive", "1.2.0", "20261203");
    const std::string wrongProduct = test::manifestFor("VantorBass", "9.0.0", "99999999");
    if (row.developerManifestPresent) {
        writeFile(workspace() / "version_manifest.json",
                  row.validDeveloperManifest ? newer : wrongProduct);
    }
    if (std::strlen(row.override) > 0) {
        writeFile(makerFolder() / "settings.ini",
                  "[Updates]\nTunnelUrl=" + site.address(row.override) + "\n");
        publish(std::string(row.override).substr(1), row.overrideValid ? newer : wrongProduct);
    }
    publish("default", row.defaultValid ? newer : wrongProduct);

    VantorUpdateClient client(localSources(site.address("/default")));
    client.detectInstallation();
    check(client);

    EXPECT_EQ(client.currentState(), row.expectedState);
    std::vector<std::string> paths;
    for (const auto& request : site.requests()) {
        paths.push_back(pathOf(request));
    }
    EXPECT_EQ(paths, row.expectedPaths);
}

const std::string kDefault = "/default/version_manifest.json";
const std::string kTunnel = "/tunnel/version_manifest.json";
const std::string kMissing = "/missing/version_manifest.json";

INSTANTIATE_TEST_SUITE_P(Cases, CheckSourceOrder,
                         ::testing::Values(SourceOrderCase{"OverrideAnswers",
                                                           false,
                                                           false,
                                                           "/tunnel",
                                                           true,
                                                           false,
                                                           {kTunnel},
                                                           UpdateState::UpdateAvailable},
                                           SourceOrderCase{"InvalidDeveloperManifestThenOverride",
                                                           false,
                                                           true,
                                                           "/tunnel",
                                                           true,
                                                           false,
                                                           {kTunnel},
                                                           UpdateState::UpdateAvailable},
                                           SourceOrderCase{"InvalidOverrideThenDefault",
                                                           false,
                                                           false,
                                                           "/tunnel",
                                                           false,
                                                           true,
                                                           {kTunnel, kDefault},
                                                           UpdateState::UpdateAvailable},
                                           SourceOrderCase{"UnreachableOverrideThenDefault",
                                                           false,
                                                           false,
                                                           "/missing",
                                                           false,
                                                           true,
                                                           {kMissing, kDefault},
                                                           UpdateState::UpdateAvailable},
                                           SourceOrderCase{"EverythingInvalid",
                                                           false,
                                                           true,
                                                           "/tunnel",
                                                           false,
                                                           false,
                                                           {kTunnel, kDefault},
                                                           UpdateState::CheckFailed},
                                           SourceOrderCase{"OnlyDefaultInvalid",
                                                           false,
                                                           false,
                                                           "",
                                                           false,
                                                           false,
                                                           {kDefault},
                                                           UpdateState::CheckFailed}),
                         test::CaseName{});

struct FailedFetchCase {
    const char* name;
    const char* root; // the default release root's path on the site
};

class FailedFetch : public UpdateCheck, public ::testing::WithParamInterface<FailedFetchCase> {};

TEST_P(FailedFetch, LeavesTheLastValidManifestInPlace) {
    test::TestHttpServer& site = startSite();
    const std::string valid = test::manifestFor("VantorDrive", "1.3.0", "20261210", "kept");
    publish("default", valid);
    publish("broken", "{\"plugins\": {\"VantorDrive\": {\"version\": \"2.0.0\", \"build\": 5}}}");
    VantorUpdateClient client(localSources(site.address(GetParam().root)));
    client.detectInstallation();
    ASSERT_TRUE(client.applyManifest(valid, "VantorDrive"));

    check(client);

    EXPECT_EQ(client.currentState(), UpdateState::CheckFailed);
    const UpdateInfo info = client.infoCopy();
    EXPECT_EQ(info.latestVersion, "1.3.0");
    EXPECT_EQ(info.latestBuild, 20261210u);
    EXPECT_EQ(info.latestNotes, "kept");
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedFetch,
                         ::testing::Values(FailedFetchCase{"Status404", "/missing/default"},
                                           FailedFetchCase{"EmptyBody", "/empty/default"},
                                           FailedFetchCase{"ClosedEarly", "/close/default"},
                                           FailedFetchCase{"InvalidEntry", "/broken"}),
                         test::CaseName{});

TEST_F(UpdateCheck, UntrustedCertificateFailsTheCheck) {
    test::TestHttpServer& site = startSite();
    publish("default", test::manifestFor("VantorDrive", "1.3.0", "20261203"));
    UpdateSources sources = localSources(site.address("/default"));
    sources.testCaFile = (scratch() / "no-such-ca.pem").string();
    VantorUpdateClient client(sources);
    client.detectInstallation();
    check(client);
    EXPECT_EQ(client.currentState(), UpdateState::CheckFailed);
}

TEST_F(UpdateCheck, ServerThatNeverAnswersGivesUpWithinTheTimeOuts) {
    test::TestHttpServer& site = startSite();
    VantorUpdateClient client(localSources(site.address("/silent/default")));
    client.detectInstallation();
    const auto start = std::chrono::steady_clock::now();
    check(client);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(client.currentState(), UpdateState::CheckFailed);
    // 8 s is the text request's whole budget; the rest is slack for a loaded machine.
    EXPECT_LT(elapsed, 8s + 3s);
}

TEST_F(UpdateCheck, ClientDestroyedDuringTheCheckIsNotWritten) {
    test::TestHttpServer& site = startSite(1.0);
    publish("default", test::manifestFor("VantorDrive", "1.3.0", "20261203"));
    alignas(VantorUpdateClient) unsigned char storage[sizeof(VantorUpdateClient)];
    auto* client = new (storage) VantorUpdateClient(localSources(site.address("/slow/default")));
    client->detectInstallation();
    const std::string name = client->pluginNameCopy();
    const uint32_t build = client->installedBuildValue();

    std::atomic<bool> finished{false};
    std::thread checking([client, name, build, &finished] {
        client->checkForUpdates(name, build);
        finished = true;
    });
    ASSERT_EQ(site.waitForRequests(1, 5s).size(), 1u);
    client->~VantorUpdateClient();
    // Whatever the check writes now lands in these bytes.
    std::memset(storage, 0x5A, sizeof storage);
    // A check that locks the dead client's mutex never ends.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!finished && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    if (!finished) {
        ADD_FAILURE() << "the check touched the destroyed client and hangs";
        std::abort();
    }
    checking.join();

    for (const unsigned char byte : storage) {
        ASSERT_EQ(byte, 0x5A);
    }
}

} // namespace
} // namespace vantor::update
