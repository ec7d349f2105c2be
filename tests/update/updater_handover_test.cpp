#include "case_names.h"
#include "platform/module_path.h"
#include "platform/started_programs.h"
#include "update/updater_handover.h"
#include "update_fixture.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace vantor::update {
namespace {

using namespace std::chrono_literals;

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
                         testing::CaseName{});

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

enum class Signing { Signed, Unsigned, Tampered };

// Children of this process that have ended and were not collected.
int zombieChildren() {
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) {
            continue;
        }
        // pid (comm) state ppid ...: the name may hold spaces, so read after its last ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        int parent = 0;
        rest >> state >> parent;
        zombies += state == 'Z' && parent == ::getpid() ? 1 : 0;
    }
    return zombies;
}

// Long enough for a setsid intermediate on a loaded machine.
constexpr int kStarterReapLimitMs = 2000;

// Candidate positions of the installed updater, in search order.
enum class Place { Neighbour, SystemVst, Workspace, CurrentFolder, SystemVst3 };

class HandOver : public testing::UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        if (!networkReady()) {
            GTEST_SKIP() << "needs python3 and openssl";
        }
        std::filesystem::create_directories(scratch() / "cwd");
        std::filesystem::create_directories(scratch() / "plugins");
        savedFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(scratch() / "cwd");
        // The desktop opener is a stand-in that records its arguments.
        const auto bin = scratch() / "bin";
        writeFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" +
                                        (scratch() / "opened.txt").string() + "'\n");
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        ::setenv("PATH", (bin.string() + ":" + savedPath_).c_str(), 1);
        info.pluginName = "VantorDrive";
        info.installedVersion = "1.2.0";
        info.installedBuild = 20261202;
        info.pluginPath = (scratch() / "plugins" / "VantorDrive.so").string();
    }
    void TearDown() override {
        // The owner of the starts collects their starters before it goes, as the panel does.
        programs.reapWithin(kStarterReapLimitMs);
        if (!savedFolder_.empty()) {
            std::filesystem::current_path(savedFolder_);
        }
        UpdateFixture::TearDown();
    }

    std::filesystem::path placePath(Place place) const {
        switch (place) {
        case Place::Neighbour:
            return scratch() / "plugins" / "VantorUpdater";
        case Place::SystemVst:
            return scratch() / "usr-lib-vst" / "VantorUpdater";
        case Place::Workspace:
            return workspace() / "VantorUpdater";
        case Place::CurrentFolder:
            return scratch() / "cwd" / "VantorUpdater";
        case Place::SystemVst3:
            return scratch() / "usr-lib-vst3" / "VantorUpdater";
        }
        return {};
    }

    std::filesystem::path recordOf(const std::string& tag) const {
        return scratch() / ("ran-" + tag + ".txt");
    }

    // A shell script updater of `totalBytes` that records its arguments in ran-<tag>.txt.
    // Signed (VantorUpdater.sig beside it) unless told otherwise.
    void writeUpdater(const std::filesystem::path& path, const std::string& tag,
                      Signing signing = Signing::Signed, std::size_t totalBytes = 3000) {
        std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + recordOf(tag).string() +
                             ".tmp' && mv '" + recordOf(tag).string() + ".tmp' '" +
                             recordOf(tag).string() + "'\n#";
        ASSERT_LT(script.size() + 1, totalBytes);
        script += std::string(totalBytes - script.size() - 1, 'p');
        script += "\n";
        writeFile(path, script);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        if (signing != Signing::Unsigned) {
            ASSERT_TRUE(testing::signFile(signingKey(), path, path.string() + ".sig"));
        }
        if (signing == Signing::Tampered) {
            script.back() = ' ';
            writeFile(path, script);
        }
    }

    static std::string waitForFile(const std::filesystem::path& path) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
        }
        return readFile(path);
    }

    std::string expectedArguments() const {
        return "--seed-dir\n" + (scratch() / "plugins").string() + "\n--relaunch\n" +
               platform::processExecutablePath() + "\n";
    }

    UpdateInfo info;
    platform::StartedPrograms programs;

private:
    std::filesystem::path savedFolder_;
    std::string savedPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
    testing::RestoredVariable restoredPath_{"PATH"};
};

TEST_F(HandOver, SignedUpdaterBesideThePluginStartsWithTheExpectedArguments) {
    testing::TestHttpServer& site = startSite();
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
    testing::TestHttpServer& site = startSite();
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
    testing::TestHttpServer& site = startSite();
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
    testing::CaseName{});

TEST_F(HandOver, DownloadedUpdaterIsCheckedInstalledAndStarted) {
    testing::TestHttpServer& site = startSite();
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
    testing::TestHttpServer& site = startSite();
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
    testing::CaseName{});

TEST_F(HandOver, TamperedDownloadIsDeletedAndTheRepositoryOpens) {
    testing::TestHttpServer& site = startSite();
    writeUpdater(siteRoot() / "precompiled" / "VantorUpdater", "new", Signing::Tampered);
    EXPECT_EQ(handOverToUpdater(info, localSources(site.address()), programs),
              HandOverOutcome::RepositoryOpened);
    EXPECT_EQ(waitForFile(scratch() / "opened.txt"),
              "https://code.vantor-audio.example/releases\n");
    EXPECT_FALSE(std::filesystem::exists(makerFolder() / "VantorUpdater"));
    EXPECT_TRUE(std::filesystem::is_empty(makerFolder()));
}

TEST_F(HandOver, StaleUntrustedDownloadIsDeleted) {
    testing::TestHttpServer& site = startSite();
    writeUpdater(makerFolder() / "VantorUpdater", "stale", Signing::Tampered);
    EXPECT_EQ(handOverToUpdater(info, localSources(site.address("/missing")), programs),
              HandOverOutcome::RepositoryOpened);
    EXPECT_FALSE(std::filesystem::exists(makerFolder() / "VantorUpdater"));
    EXPECT_FALSE(std::filesystem::exists(recordOf("stale")));
}

} // namespace
} // namespace vantor::update
