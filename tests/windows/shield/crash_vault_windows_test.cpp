// The crash vault's Windows case: the save replaces the file through MoveFileExW, which a
// reader holding it open without delete sharing blocks.

#include "crash_vault_fixture.h"
#include "shield/crash_vault.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace vantor::shield {
namespace {

using vantor::test::CrashVault;

TEST_F(CrashVault, ASaveOverAFileHeldOpenByAReaderFailsAndKeepsIt) {
    // A reader without delete sharing (an editor, a virus scanner) blocks the replace: the
    // old session stays whole and the temporary file goes.
    ASSERT_TRUE(writeVaultState(kProductKey, kOldSession));
    const HANDLE reader = ::CreateFileW(vaultFile().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(writeVaultState(kProductKey, kNewSession));
    ::CloseHandle(reader);
    EXPECT_EQ(readVaultState(kProductKey), kOldSession);
    EXPECT_EQ(leftoverTemporaryFiles(vaultFile().parent_path()), 0u);
}

} // namespace
} // namespace vantor::shield
