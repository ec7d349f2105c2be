// The crash vault's Linux cases: a save cut off by the file-size limit, the way a full disk or
// a crash in the middle of the save would cut it.

#include "crash_vault_fixture.h"
#include "shield/crash_vault.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantor::shield {
namespace {

using vantor::test::CrashVault;

// Runs writeVaultState in a child whose file-size limit stops the write after a few bytes.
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
