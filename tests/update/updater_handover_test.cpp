#include "case_names.h"
#include "handover_fixture.h"
#include "update/updater_handover.h"

namespace vantor::update {
namespace {

using test::HandOver;
using test::kStarterReapLimitMs;
using test::Place;
using test::Signing;
using test::zombieChildren;

struct DevFolderCase {
    const char* name;
    const char* folder;
    bool developer;
};

class DeveloperFolder : public ::testing::TestWithParam<DevFolderCase> {};

TEST_P(DeveloperFolder, EndsInDevInAnyLetterCase) {
    EXPECT_EQ(isDeveloperBuildFolder(GetParam().folder), GetParam().developer);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeveloperFolder,
                         ::testing::Values(DevFolderCase{"Exact", "/home/u/Dev", true},
                                           DevFolderCase{"Lower", "/home/u/dev", true},
                                           DevFolderCase{"Mixed", "/x/dEV", true},
                                           DevFolderCase{"Backslash", "C:\\b\\DEV", true},
                                           DevFolderCase{"OnlyDev", "/Dev", true},
                                           DevFolderCase{"NoSeparator", "Dev", false},
                                           DevFolderCase{"Longer", "/home/u/Devel", false},
                                           DevFolderCase{"Suffix", "/home/u/myDev", false},
                                           DevFolderCase{"Empty", "", false}),
                         test::CaseName{});

TEST(PluginFolder, IsThePathUpToItsLastSeparator) {
    EXPECT_EQ(pluginFolderOf("/usr/lib/vst/VantorDrive.so"), "/usr/lib/vst");
    EXPECT_EQ(pluginFolderOf("C:\\vst\\VantorDrive.dll"), "C:\\vst");
    EXPECT_EQ(pluginFolderOf("VantorDrive.so"), "VantorDrive.so");
    EXPECT_EQ(pluginFolderOf("/VantorDrive.so"), "");
}

TEST(UpdaterArguments, AreSeparateEntriesAndLeaveOutWhatIsUnknown) {
    EXPECT_EQ(
        updaterArguments("/p l/vst", "/usr/bin/host app"),
        (std::vector<std::string>{"--seed-dir", "/p l/vst", "--relaunch", "/usr/bin/host app"}));
    EXPECT_EQ(updaterArguments("", "/usr/bin/host"),
              (std::vector<std::string>{"--relaunch", "/usr/bin/host"}));
    EXPECT_EQ(updaterArguments("/vst", ""), (std::vector<std::string>{"--seed-dir", "/vst"}));
}

TEST_F(HandOver, SignedUpdaterBesideThePluginStartsWithTheExpectedArguments) {
    test::TestHttpServer& site = startSite();
    writeUpdater(placePath(Place::Neighbour), "neighbour");
    writeUpdater(placePath(Place::SystemVst), "system");
    EXPECT_EQ(handOverToUpdater(info, localSources(site.address()), programs),
              HandOverOutcome::UpdaterStarted);
    EXPECT_EQ(waitForFile(recordOf("neighbour")), expectedArguments());
    EXPECT_FALSE(std::filesystem::exists(recordOf("system")));
    EXPECT_TRUE(site.requests().empty());
    // The updater is not the host's child; its short-lived starter is collected.
    programs.reapWithin(kStarterReapLimitMs);
    EXPECT_EQ(zombieChildren(), 0);
}

TEST_F(HandOver, DevFolderSkipsTheNeighbour) {
    test::TestHttpServer& site = startSite();
    std::filesystem::create_directories(scratch() / "build" / "dEv");
    info.pluginPath = (scratch() / "build" / "dEv" / "VantorDrive.so").string();
    writeUpdater(scratch() / "build" / "dEv" / "VantorUpdater", "neighbour");
    writeUpdater(placePath(Place::Workspace), "workspace");
    EXPECT_EQ(handOverToUpdater(info, localSources(site.address()), programs),
              HandOverOutcome::UpdaterStarted);
    EXPECT_EQ(waitForFile(recordOf("workspace")),
              "--seed-dir\n" + (scratch() / "build" / "dEv").string() + "\n--relaunch\n" +
                  platform::processExecutablePath() + "\n");
    EXPECT_FALSE(std::filesystem::exists(recordOf("neighbour")));
}

struct UntrustedCase {
    const char* name;
    Place place;
    bool tampered; // else unsigned
};

class UntrustedCandidate : public HandOver, public ::testing::WithParamInterface<UntrustedCase> {};

TEST_P(UntrustedCandidate, NeverRunsAndTheNextTrustedOneDoes) {
    const UntrustedCase& row = GetParam();
    test::TestHttpServer& site = startSite();
    writeUpdater(placePath(row.place), "bad", row.tampered ? Signing::Tampered : Signing::Unsigned);
    const bool last = row.place == Place::SystemVst3;
    if (!last) {
        writeUpdater(placePath(static_cast<Place>(static_cast<int>(row.place) + 1)), "good");
    }
    // The site has no updater to offer: without a trusted candidate the repository page opens.
    const HandOverOutcome outcome =
        handOverToUpdater(info, localSources(site.address("/missing")), programs);
    if (last) {
        EXPECT_EQ(outcome, HandOverOutcome::RepositoryOpened);
        EXPECT_EQ(waitForFile(scratch() / "opened.txt"),
                  "https://code.vantor-audio.example/releases\n");
    } else {
        EXPECT_EQ(outcome, HandOverOutcome::UpdaterStarted);
        EXPECT_EQ(waitForFile(recordOf("good")), expectedArguments());
    }
    EXPECT_FALSE(std::filesystem::exists(recordOf("bad")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UntrustedCandidate,
    ::testing::Values(UntrustedCase{"UnsignedNeighbour", Place::Neighbour, false},
                      UntrustedCase{"TamperedNeighbour", Place::Neighbour, true},
                      UntrustedCase{"UnsignedSystemVst", Place::SystemVst, false},
                      UntrustedCase{"TamperedSystemVst", Place::SystemVst, true},
                      UntrustedCase{"UnsignedWorkspace", Place::Workspace, false},
                      UntrustedCase{"TamperedWorkspace", Place::Workspace, true},
                      UntrustedCase{"UnsignedCurrentFolder", Place::CurrentFolder, false},
                      UntrustedCase{"TamperedCurrentFolder", Place::CurrentFolder, true},
                      UntrustedCase{"UnsignedSystemVst3", Place::SystemVst3, false},
                      UntrustedCase{"TamperedSystemVst3", Place::SystemVst3, true}),
    test::CaseName{});

TEST_F(HandOver, DownloadedUpdaterIsCheckedInstalledAndStarted) {
    test::TestHttpServer& site = startSite();
    // One byte over the minimum is enough.
    writeUpdater(siteRoot() / "precompiled" / "VantorUpdater", "downloaded", Signing::Signed, 1025);
    // The override has nothing; the default release root does.
    writeFile(makerFolder() / "release_url.txt", site.address("/missing") + "\n");
    EXPECT_EQ(handOverToUpdater(info, localSources(site.address()), programs),
              HandOverOutcome::UpdaterStarted);
    EXPECT_EQ(waitForFile(recordOf("downloaded")), expectedArguments());
    EXPECT_EQ(readFile(makerFolder() / "VantorUpdater"),
              readFile(siteRoot() / "precompiled" / "VantorUpdater"));
    EXPECT_EQ(readFile(makerFolder() / "VantorUpdater.sig"),
              readFile(siteRoot() / "precompiled" / "VantorUpdater.sig"));

    std::vector<std::string> targets;
    for (const auto& request : site.requests()) {
        targets.push_back(request.target());
    }
    EXPECT_EQ(targets, (std::vector<std::string>{"/missing/precompiled/VantorUpdater",
                                                 "/precompiled/VantorUpdater",
                                                 "/precompiled/VantorUpdater.sig"}));
}

struct FailedDownloadCase {
    const char* name;
    const char* root;
    std::size_t updaterBytes; // of the updater on the site
    Signing signing;
};

class FailedDownload : public HandOver, public ::testing::WithParamInterface<FailedDownloadCase> {};

TEST_P(FailedDownload, KeepsThePreviousGoodUpdater) {
    const FailedDownloadCase& row = GetParam();
    test::TestHttpServer& site = startSite();
    writeUpdater(makerFolder() / "VantorUpdater", "previous");
    const std::string previous = readFile(makerFolder() / "VantorUpdater");
    writeUpdater(siteRoot() / "precompiled" / "VantorUpdater", "new", row.signing,
                 row.updaterBytes);

    EXPECT_EQ(handOverToUpdater(info, localSources(site.address(row.root)), programs),
              HandOverOutcome::UpdaterStarted);
    EXPECT_EQ(waitForFile(recordOf("previous")), expectedArguments());
    EXPECT_EQ(readFile(makerFolder() / "VantorUpdater"), previous);
    EXPECT_FALSE(std::filesystem::exists(recordOf("new")));
    // No temporary download is left behind.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(makerFolder())) {
        ++files;
    }
    EXPECT_EQ(files, 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedDownload,
    ::testing::Values(FailedDownloadCase{"ExactlyTheMinimum", "", 1024, Signing::Signed},
                      FailedDownloadCase{"CutShort", "/close", 3000, Signing::Signed},
                      FailedDownloadCase{"Unsigned", "", 3000, Signing::Unsigned},
                      FailedDownloadCase{"Tampered", "", 3000, Signing::Tampered}),
    test::CaseName{});

TEST_F(HandOver, TamperedDownloadIsDeletedAndTheRepositoryOpens) {
    test::TestHttpServer& site = startSite();
    writeUpdater(siteRoot() / "precompiled" / "VantorUpdater", "new", Signing::Tampered);
    EXPECT_EQ(handOverToUpdater(info, localSources(site.address()), programs),
              HandOverOutcome::RepositoryOpened);
    EXPECT_EQ(waitForFile(scratch() / "opened.txt"),
              "https://code.vantor-audio.example/releases\n");
    EXPECT_FALSE(std::filesystem::exists(makerFolder() / "VantorUpdater"));
    EXPECT_TRUE(std::filesystem::is_empty(makerFolder()));
}

TEST_F(HandOver, StaleUntrustedDownloadIsDeleted) {
    test::TestHttpServer& site = startSite();
    writeUpdater(makerFolder() / "VantorUpdater", "stale", Signing::Tampered);
    EXPECT_EQ(handOverToUpdater(info, localSources(site.address("/missing")), programs),
              HandOverOutcome::RepositoryOpened);
    EXPECT_FALSE(std::filesystem::exists(makerFolder() / "VantorUpdater"));
    EXPECT_FALSE(std::filesystem::exists(recordOf("stale")));
}

} // namespace
} // namespace vantor::update
