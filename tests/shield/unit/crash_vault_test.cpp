#include "shield/crash_vault.h"
#include "temp_user_folder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantor::shield {
namespace {

using CrashVault = vantor::testing::TempUserFolder;

const std::string kOldSession = "VANTORDRIVE_V2:3:0.1,0.2,0.3,";
const std::string kNewSession = std::string("VANTORDRIVE_V2:7:") + std::string(400, '5') + ",";

std::size_t leftoverTemporaryFiles(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() != "VantorDrive_session.chnk") {
            ++count;
        }
    }
    return count;
}

TEST_F(CrashVault, PathsFollowTheMakerFolderAndAreCreatedOnDemand) {
    EXPECT_FALSE(std::filesystem::exists(makerFolder()));
    EXPECT_EQ(vaultFolder(), (makerFolder() / "CrashVault").string());
    EXPECT_TRUE(std::filesystem::is_directory(makerFolder() / "CrashVault"));
    EXPECT_EQ(vaultFilePath(kProductKey), vaultFile().string());
}

TEST_F(CrashVault, AskingAndReadingCreateNothingTheFirstSaveCreatesBothFolders) {
    // Every instance asks at construction, and a host's plug-in scan constructs every one.
    EXPECT_FALSE(vaultHoldsSession(kProductKey));
    EXPECT_EQ(readVaultState(kProductKey), "");
    EXPECT_FALSE(std::filesystem::exists(makerFolder()));

    ASSERT_TRUE(writeVaultState(kProductKey, kOldSession));
    EXPECT_TRUE(std::filesystem::is_regular_file(vaultFile()));
    EXPECT_TRUE(vaultHoldsSession(kProductKey));
}

TEST_F(CrashVault, StoresExactBytesAndReadsThemBack) {
    const std::string bytes = std::string("VANTORDRIVE_V2:0:\r\n\0x,", 23);
    EXPECT_TRUE(writeVaultState(kProductKey, bytes));
    EXPECT_EQ(readFile(vaultFile()), bytes);
    EXPECT_EQ(readVaultState(kProductKey), bytes);
    EXPECT_EQ(leftoverTemporaryFiles(vaultFile().parent_path()), 0u);
}

TEST_F(CrashVault, EmptyKeyOrTextStoresNothing) {
    EXPECT_FALSE(writeVaultState("", kOldSession));
    EXPECT_FALSE(writeVaultState(kProductKey, ""));
    EXPECT_FALSE(std::filesystem::exists(vaultFile()));
}

TEST_F(CrashVault, TwoWritersInTurnLastSaveWinsWithoutLeftovers) {
    // Two instances share the file; a shorter save after a longer one must not keep its tail.
    ASSERT_TRUE(writeVaultState(kProductKey, kNewSession));
    ASSERT_TRUE(writeVaultState(kProductKey, kOldSession));
    EXPECT_EQ(readVaultState(kProductKey), kOldSession);
    ASSERT_TRUE(writeVaultState(kProductKey, kNewSession));
    EXPECT_EQ(readVaultState(kProductKey), kNewSession);
    EXPECT_EQ(leftoverTemporaryFiles(vaultFile().parent_path()), 0u);
}

TEST_F(CrashVault, WithoutPerUserFolderThereIsNoVault) {
    removeUserFolder();
    EXPECT_EQ(vaultFolder(), "");
    EXPECT_EQ(vaultFilePath(kProductKey), "");
    EXPECT_FALSE(writeVaultState(kProductKey, kOldSession));
    EXPECT_EQ(readVaultState(kProductKey), "");
    EXPECT_FALSE(vaultHoldsSession(kProductKey));
}

TEST_F(CrashVault, UnwritableFolderFailsTheSave) {
    // A plain file where the vault folder belongs (works even with root privileges).
    writeFile(makerFolder() / "CrashVault", "not a folder");
    EXPECT_FALSE(writeVaultState(kProductKey, kOldSession));
    EXPECT_EQ(readVaultState(kProductKey), "");
    EXPECT_FALSE(vaultHoldsSession(kProductKey));
    EXPECT_EQ(readFile(makerFolder() / "CrashVault"), "not a folder");
}

TEST_F(CrashVault, SessionIsOfferedOnlyAboveSixteenBytes) {
    EXPECT_FALSE(vaultHoldsSession(kProductKey)) << "missing file";
    for (const auto& [size, offered] :
         {std::pair{0, false}, std::pair{16, false}, std::pair{17, true}, std::pair{500, true}}) {
        writeFile(vaultFile(), std::string(static_cast<std::size_t>(size), 'x'));
        EXPECT_EQ(vaultHoldsSession(kProductKey), offered) << size << " bytes";
    }
    std::filesystem::remove(vaultFile());
    std::filesystem::create_directory(vaultFile());
    EXPECT_FALSE(vaultHoldsSession(kProductKey)) << "a folder under the file's name";
}

// Runs writeVaultState in a child whose file-size limit stops the write after a few bytes,
// the way a full disk or a crash in the middle of the save would.
int saveInChildWithSizeLimit(const std::string& text, bool dieOnLimit) {
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr rlim_t kWritableBytes = 8;
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit limit{kWritableBytes, kWritableBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, dieOnLimit ? SIG_DFL : SIG_IGN);
        _exit(writeVaultState(kProductKey, text) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST_F(CrashVault, ProcessKilledInTheMiddleOfASaveLeavesThePreviousSession) {
    ASSERT_TRUE(writeVaultState(kProductKey, kOldSession));
    const int status = saveInChildWithSizeLimit(kNewSession, true);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(readVaultState(kProductKey), kOldSession);
    EXPECT_TRUE(vaultHoldsSession(kProductKey));
}

TEST_F(CrashVault, FailedWriteIsReportedAndCleansUp) {
    ASSERT_TRUE(writeVaultState(kProductKey, kOldSession));
    const int status = saveInChildWithSizeLimit(kNewSession, false);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a cut save must not count as stored";
    EXPECT_EQ(readVaultState(kProductKey), kOldSession);
    EXPECT_EQ(leftoverTemporaryFiles(vaultFile().parent_path()), 0u);
}

} // namespace
} // namespace vantor::shield
