// The updater download's file: always new, private and of a name nobody could plant anything
// under; and no download at all where nothing could be trusted.
#include "case_names.h"
#include "handover_fixture.h"
#include "platform/thread_identity.h"
#include "update/update_http.h"
#include "update/updater_handover.h"
#include "update/updater_install.h"
#include "update/updater_verification.h"

#include <sys/stat.h>

namespace vantor::update {
namespace {

using test::HandOver;
using test::Signing;

// What already lies under the download's name.
enum class Occupant { File, LinkToFile, LinkToMissing };

struct OccupiedNameCase {
    const char* name;
    Occupant occupant;
};

class OccupiedDownloadName : public HandOver,
                             public ::testing::WithParamInterface<OccupiedNameCase> {};

TEST_P(OccupiedDownloadName, FailsTheDownloadAndIsLeftAlone) {
    test::TestHttpServer& site = startSite();
    writeUpdater(siteRoot() / "precompiled" / "VantorUpdater", "new");
    const auto name = scratch() / "download";
    const auto victim = scratch() / "victim";
    writeFile(victim, "victim");
    switch (GetParam().occupant) {
    case Occupant::File:
        writeFile(name, "earlier");
        break;
    case Occupant::LinkToFile:
        std::filesystem::create_symlink(victim, name);
        break;
    case Occupant::LinkToMissing:
        std::filesystem::create_symlink(scratch() / "missing", name);
        break;
    }
    EXPECT_FALSE(httpDownloadFile(site.address("/precompiled/VantorUpdater"), name.string(),
                                  localSources(site.address())));
    EXPECT_EQ(readFile(victim), "victim");
    EXPECT_FALSE(std::filesystem::exists(scratch() / "missing"));
    if (GetParam().occupant == Occupant::File) {
        EXPECT_EQ(readFile(name), "earlier");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OccupiedDownloadName,
                         ::testing::Values(OccupiedNameCase{"File", Occupant::File},
                                           OccupiedNameCase{"LinkToFile", Occupant::LinkToFile},
                                           OccupiedNameCase{"LinkToMissing",
                                                            Occupant::LinkToMissing}),
                         test::CaseName{});

TEST_F(HandOver, DownloadIsPrivateToItsOwner) {
    test::TestHttpServer& site = startSite();
    writeUpdater(siteRoot() / "precompiled" / "VantorUpdater", "new");
    const auto name = scratch() / "download";
    const mode_t previousMask = ::umask(0); // the mode alone keeps others out
    const bool fetched = httpDownloadFile(site.address("/precompiled/VantorUpdater"), name.string(),
                                          localSources(site.address()));
    ::umask(previousMask);
    ASSERT_TRUE(fetched);
    struct stat status {};
    ASSERT_EQ(::stat(name.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
}

// The name a download had before it was unpredictable: the process id beside the target.
TEST_F(HandOver, LinkPlantedAtTheFormerTemporaryNameIsNotFollowed) {
    test::TestHttpServer& site = startSite();
    writeUpdater(siteRoot() / "precompiled" / "VantorUpdater", "downloaded");
    const auto victim = scratch() / "victim";
    writeFile(victim, "victim");
    std::filesystem::create_directories(makerFolder());
    const auto planted =
        makerFolder() / ("VantorUpdater.download-" + std::to_string(platform::currentProcessId()));
    std::filesystem::create_symlink(victim, planted);

    EXPECT_EQ(handOverToUpdater(info, localSources(site.address()), programs),
              HandOverOutcome::UpdaterStarted);
    EXPECT_EQ(waitForFile(recordOf("downloaded")), expectedArguments());
    EXPECT_EQ(readFile(victim), "victim");
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
}

TEST_F(HandOver, WithoutAKeyNothingIsLookedForOrFetched) {
    test::TestHttpServer& site = startSite();
    writeUpdater(siteRoot() / "precompiled" / "VantorUpdater", "downloaded");
    writeUpdater(placePath(test::Place::Neighbour), "neighbour");
    UpdateSources sources = localSources(site.address());
    sources.updaterPublicKey.clear();
    EXPECT_EQ(handOverToUpdater(info, sources, programs), HandOverOutcome::RepositoryOpened);
    EXPECT_EQ(waitForFile(scratch() / "opened.txt"),
              "https://code.vantor-audio.example/releases\n");
    EXPECT_EQ(site.requests().size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(makerFolder() / "VantorUpdater"));
}

// The pair on disk (updater, signature) while a new one is put in place.
class PairInstall : public HandOver {
protected:
    std::filesystem::path target() const { return makerFolder() / "VantorUpdater"; }
    std::filesystem::path download() const { return makerFolder() / "VantorUpdater.download-x"; }

    // An updater that is there verifies with the signature beside it.
    void expectNoMismatchedPair() const {
        if (!std::filesystem::exists(target())) {
            return;
        }
        platform::ProgramFile updater;
        EXPECT_TRUE(openSignedProgram(target().string(), signingKey().publicKey, updater))
            << "an updater beside a signature that is not its own";
    }
};

TEST_F(PairInstall, NewPairReplacesTheOld) {
    writeUpdater(target(), "old");
    writeUpdater(download(), "new");
    const std::string newSignature = readFile(download().string() + ".sig");
    const std::string newUpdater = readFile(download());
    ASSERT_TRUE(installUpdaterPair(download().string(), target().string(), newSignature));
    EXPECT_EQ(readFile(target()), newUpdater);
    EXPECT_EQ(readFile(target().string() + ".sig"), newSignature);
    EXPECT_FALSE(std::filesystem::exists(download()));
    expectNoMismatchedPair();
}

// The last step (the rename) fails: the download has gone missing.
TEST_F(PairInstall, FailureLeavesNoUpdaterBesideAnotherOnesSignature) {
    writeUpdater(target(), "old");
    writeUpdater(download(), "new");
    const std::string newSignature = readFile(download().string() + ".sig");
    std::filesystem::remove(download());
    EXPECT_FALSE(installUpdaterPair(download().string(), target().string(), newSignature));
    expectNoMismatchedPair();
}

} // namespace
} // namespace vantor::update
