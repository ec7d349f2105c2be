// What starts is what was checked, from a file nobody else could have put there, and it takes
// nothing of the host's with it.
#include "case_names.h"
#include "handover_fixture.h"
#include "platform/program_file.h"
#include "update/updater_handover.h"
#include "update/updater_verification.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace vantor::update {
namespace {

using namespace std::chrono_literals;
using test::HandOver;
using test::Place;

// What another user with write access to the file does: writes `bytes` over it in place (no
// new file, no rename). System calls only, so that a forked child of this threaded process
// may run it.
void rewriteInPlace(const char* path, const std::string& bytes) {
    const int fd = ::open(path, O_WRONLY);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t wrote = ::pwrite(fd, bytes.data(), bytes.size(), 0);
        ::close(fd);
    }
}

void waitForEnd(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
}

class CheckedStart : public HandOver {
protected:
    // The same size as the signed updater at `path`, recording "rewritten" instead.
    std::string rewrittenUpdater(const std::filesystem::path& path) {
        const auto other = scratch() / "other";
        writeUpdater(other, "rewritten", test::Signing::Unsigned);
        std::string bytes = readFile(other);
        EXPECT_EQ(bytes.size(), readFile(path).size());
        return bytes;
    }
};

TEST_F(CheckedStart, RewriteAfterTheCheckDoesNotChangeWhatStarts) {
    const auto path = placePath(Place::Neighbour);
    writeUpdater(path, "signed");
    const std::string rewritten = rewrittenUpdater(path);
    platform::ProgramFile updater;
    ASSERT_TRUE(openSignedProgram(path.string(), signingKey().publicKey, updater));
    const pid_t rewriter = ::fork(); // a second process, as another user's would be
    if (rewriter == 0) {
        rewriteInPlace(path.c_str(), rewritten);
        ::_exit(0);
    }
    waitForEnd(rewriter);
    ASSERT_EQ(readFile(path), rewritten);

    ASSERT_TRUE(programs.start(updater, "VantorUpdater", {"--after-rewrite"}));
    EXPECT_EQ(waitForFile(recordOf("signed")), "--after-rewrite\n");
    programs.reapWithin(test::kStarterReapLimitMs);
    EXPECT_FALSE(std::filesystem::exists(recordOf("rewritten")));
}

TEST_F(CheckedStart, WriterRacingTheHandOverNeverGetsItsBytesStarted) {
    test::TestHttpServer& site = startSite();
    const auto path = placePath(Place::Neighbour);
    writeUpdater(path, "signed");
    const std::string signedBytes = readFile(path);
    const std::string rewritten = rewrittenUpdater(path);
    // It puts the signed bytes back and the other ones in again, without pause.
    const pid_t rewriter = ::fork();
    if (rewriter == 0) {
        for (;;) {
            rewriteInPlace(path.c_str(), rewritten);
            rewriteInPlace(path.c_str(), signedBytes);
        }
    }
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        handOverToUpdater(info, localSources(site.address("/missing")), programs);
    }
    ::kill(rewriter, SIGKILL);
    waitForEnd(rewriter);
    programs.reapWithin(test::kStarterReapLimitMs);
    std::this_thread::sleep_for(300ms); // the started scripts end within moments
    EXPECT_FALSE(std::filesystem::exists(recordOf("rewritten")));
}

// Where the candidate lies and what it is, and whether it may be taken.
enum class Placement {
    Trusted,
    GroupWritableFile,
    OthersWritableFile,
    FileOfAnotherUser,
    OthersWritableFolder,
    StickyOthersWritableFolder,
    StickyFolderOfAnotherUser,
    LinkIntoAnOthersWritableFolder,
    Folder,
    Fifo,
};

struct PlacementCase {
    const char* name;
    Placement placement;
    bool taken;
};

constexpr uid_t kAnotherUser = 65534; // nobody

class CandidatePlacement : public test::UpdateFixture,
                           public ::testing::WithParamInterface<PlacementCase> {
protected:
    // The candidate's path after setting the case up; empty when this user cannot set it up.
    std::filesystem::path place(Placement placement) {
        namespace fs = std::filesystem;
        const bool administrator = ::geteuid() == 0;
        const auto folder = scratch() / "candidates";
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms(0755));
        const auto file = folder / "VantorUpdater";
        if (placement == Placement::Folder) {
            fs::create_directories(file);
            return file;
        }
        if (placement == Placement::Fifo) {
            return ::mkfifo(file.c_str(), 0700) == 0 ? file : fs::path();
        }
        writeFile(file, "#!/bin/sh\nexit 0\n");
        fs::permissions(file, fs::perms(0700));
        switch (placement) {
        case Placement::GroupWritableFile:
            fs::permissions(file, fs::perms(0720));
            break;
        case Placement::OthersWritableFile:
            fs::permissions(file, fs::perms(0702));
            break;
        case Placement::FileOfAnotherUser:
            return administrator && ::chown(file.c_str(), kAnotherUser, kAnotherUser) == 0
                       ? file
                       : fs::path();
        case Placement::OthersWritableFolder:
            fs::permissions(folder, fs::perms(0777));
            break;
        case Placement::StickyOthersWritableFolder:
            fs::permissions(folder, fs::perms(01777));
            break;
        case Placement::StickyFolderOfAnotherUser:
            fs::permissions(folder, fs::perms(01777));
            return administrator && ::chown(folder.c_str(), kAnotherUser, kAnotherUser) == 0
                       ? file
                       : fs::path();
        case Placement::LinkIntoAnOthersWritableFolder: {
            const auto open = scratch() / "open-folder";
            fs::create_directories(open);
            fs::permissions(open, fs::perms(0777));
            fs::rename(file, open / "VantorUpdater");
            fs::create_symlink(open / "VantorUpdater", file);
            break;
        }
        default:
            break;
        }
        return file;
    }
};

TEST_P(CandidatePlacement, IsTakenOnlyWhereNobodyElseCouldHaveChangedIt) {
    const std::filesystem::path path = place(GetParam().placement);
    if (path.empty()) {
        GTEST_SKIP() << "only the administrator can give a file to another user";
    }
    platform::ProgramFile program;
    EXPECT_EQ(program.open(path.string(), kMaxUpdaterBytes), GetParam().taken);
    EXPECT_EQ(program.isOpen(), GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CandidatePlacement,
    ::testing::Values(
        PlacementCase{"Trusted", Placement::Trusted, true},
        PlacementCase{"GroupWritableFile", Placement::GroupWritableFile, false},
        PlacementCase{"OthersWritableFile", Placement::OthersWritableFile, false},
        PlacementCase{"FileOfAnotherUser", Placement::FileOfAnotherUser, false},
        PlacementCase{"OthersWritableFolder", Placement::OthersWritableFolder, false},
        PlacementCase{"StickyOthersWritableFolder", Placement::StickyOthersWritableFolder, true},
        PlacementCase{"StickyFolderOfAnotherUser", Placement::StickyFolderOfAnotherUser, false},
        PlacementCase{"LinkIntoAnOthersWritableFolder", Placement::LinkIntoAnOthersWritableFolder,
                      false},
        PlacementCase{"Folder", Placement::Folder, false},
        PlacementCase{"Fifo", Placement::Fifo, false}),
    test::CaseName{});

// The host's current folder is one of the places searched; open to everyone, it holds nothing
// that may run, signed or not.
TEST_F(HandOver, SignedUpdaterInAnOthersWritableCurrentFolderIsPassedOver) {
    test::TestHttpServer& site = startSite();
    writeUpdater(placePath(Place::CurrentFolder), "current");
    std::filesystem::permissions(scratch() / "cwd", std::filesystem::perms(0777));
    writeUpdater(placePath(Place::SystemVst3), "vst3");
    EXPECT_EQ(handOverToUpdater(info, localSources(site.address("/missing")), programs),
              HandOverOutcome::UpdaterStarted);
    EXPECT_EQ(waitForFile(recordOf("vst3")), expectedArguments());
    EXPECT_FALSE(std::filesystem::exists(recordOf("current")));
}

// Descriptors this process holds without close-on-exec, as a host's files and pipes often are.
class LeakedDescriptors : public HandOver {
protected:
    void SetUp() override {
        HandOver::SetUp();
        const int fd = ::open("/dev/null", O_RDONLY); // no O_CLOEXEC, on purpose
        ASSERT_GE(fd, 0);
        // Above 3, the number a started updater's own program file has.
        lowLeak = ::fcntl(fd, F_DUPFD, 4);
        ASSERT_EQ(::fcntl(kHighNumber, F_GETFD), -1) << "already in use";
        highLeak = ::dup2(fd, kHighNumber);
        ::close(fd);
        ASSERT_GE(lowLeak, 4);
        ASSERT_EQ(highLeak, kHighNumber);
    }
    void TearDown() override {
        if (lowLeak >= 0) {
            ::close(lowLeak);
        }
        if (highLeak >= 0) {
            ::close(highLeak);
        }
        HandOver::TearDown();
    }

    // A shell command that lists the descriptors its shell holds into `file`.
    static std::string listingCommand(const std::filesystem::path& file) {
        return "ls /proc/$$/fd > '" + file.string() + ".tmp' && mv '" + file.string() + ".tmp' '" +
               file.string() + "'";
    }
    // The descriptor numbers in that list (the shell's own among them).
    static std::vector<int> heldDescriptors(const std::filesystem::path& file) {
        std::istringstream numbers(waitForFile(file));
        std::vector<int> held;
        for (int number = 0; numbers >> number;) {
            held.push_back(number);
        }
        return held;
    }
    void expectNoLeak(const std::vector<int>& held) const {
        EXPECT_FALSE(held.empty());
        EXPECT_EQ(std::count(held.begin(), held.end(), lowLeak), 0) << lowLeak;
        EXPECT_EQ(std::count(held.begin(), held.end(), highLeak), 0) << highLeak;
    }

    static constexpr int kHighNumber = 77;
    int lowLeak = -1;
    int highLeak = -1;
};

TEST_F(LeakedDescriptors, StartedCommandHoldsNoneOfTheHosts) {
    const auto listing = scratch() / "fds.txt";
    ASSERT_TRUE(programs.start("/bin/sh", {"-c", listingCommand(listing)}));
    expectNoLeak(heldDescriptors(listing));
}

TEST_F(LeakedDescriptors, StartedUpdaterHoldsNoneOfTheHostsButItsOwnFile) {
    const auto path = placePath(Place::Neighbour);
    const auto listing = scratch() / "fds.txt";
    writeFile(path, "#!/bin/sh\n" + listingCommand(listing) + "\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    ASSERT_TRUE(test::signFile(signingKey(), path, path.string() + ".sig"));
    platform::ProgramFile updater;
    ASSERT_TRUE(openSignedProgram(path.string(), signingKey().publicKey, updater));
    ASSERT_TRUE(programs.start(updater, "VantorUpdater", {}));
    const std::vector<int> held = heldDescriptors(listing);
    expectNoLeak(held);
    EXPECT_EQ(std::count(held.begin(), held.end(), 3), 1) << "its own program file";
}

} // namespace
} // namespace vantor::update
