// The crash vault's cases that hold on every system: VantorDrive_session.chnk in the maker's
// CrashVault folder, binary content, replaced whole by each save.

#include "crash_vault_fixture.h"
#include "shield/crash_vault.h"
#include "temp_user_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace vantor::shield {
namespace {

using vantor::test::CrashVault;
using vantor::test::utf8;

TEST_F(CrashVault, PathsFollowTheMakerFolderAndAreCreatedOnDemand) {
    EXPECT_FALSE(std::filesystem::exists(makerFolder()));
    EXPECT_EQ(vaultFolder(), utf8(makerFolder() / "CrashVault"));
    EXPECT_TRUE(std::filesystem::is_directory(makerFolder() / "CrashVault"));
    EXPECT_EQ(vaultFilePath(kProductKey), utf8(vaultFile()));
    const std::string separator(1, static_cast<char>(std::filesystem::path::preferred_separator));
    EXPECT_NE(vaultFilePath(kProductKey)
                  .find(separator + "VantorAudio" + separator + "CrashVault" + separator +
                        "VantorDrive_session.chnk"),
              std::string::npos);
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
    // Line ends, a NUL and Ctrl-Z: bytes a text-mode write or read would change or stop at.
    for (const std::string& bytes : {std::string("VANTORDRIVE_V2:0:\r\n\0x,", 23),
                                     std::string("VANTORDRIVE_V2:0:\r\n\n\0x,\x1A", 25)}) {
        EXPECT_TRUE(writeVaultState(kProductKey, bytes));
        EXPECT_EQ(readFile(vaultFile()), bytes);
        EXPECT_EQ(readVaultState(kProductKey), bytes);
        EXPECT_EQ(leftoverTemporaryFiles(vaultFile().parent_path()), 0u);
    }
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
    // A plain file where the vault folder belongs (works whatever rights the user has).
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

} // namespace
} // namespace vantor::shield
