// The crash vault in its Windows form: VantorDrive_session.chnk in
// %APPDATA%\VantorAudio\CrashVault, binary content, replaced through a flushed temporary file and
// MoveFileExW.

#include "app_data_folder.h"
#include "shield/crash_vault.h"

#include <gtest/gtest.h>
#include <string>

namespace vantor::shield {
namespace {

using CrashVault = vantor::testing::TempAppData;
using vantor::testing::utf8;

const std::string kOldSession = "VANTORDRIVE_V2:3:0.1,0.2,0.3,";
const std::string kNewSession = std::string("VANTORDRIVE_V2:7:") + std::string(400, '5') + ",";

std::size_t leftoverTemporaryFiles(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() != L"VantorDrive_session.chnk") {
            ++count;
        }
    }
    return count;
}

TEST_F(CrashVault, PathsFollowAppDataAndAreCreatedOnDemand) {
    EXPECT_FALSE(std::filesystem::exists(makerFolder()));
    EXPECT_EQ(vaultFolder(), utf8(makerFolder() / L"CrashVault"));
    EXPECT_TRUE(std::filesystem::is_directory(makerFolder() / L"CrashVault"));
    EXPECT_EQ(vaultFilePath(kProductKey), utf8(vaultFile()));
    EXPECT_NE(
        vaultFilePath(kProductKey).find("\\VantorAudio\\CrashVault\\VantorDrive_session.chnk"),
        std::string::npos);
}

TEST_F(CrashVault, AskingAndReadingCreateNothingTheFirstSaveCreatesBothFolders) {
    EXPECT_FALSE(vaultHoldsSession(kProductKey));
    EXPECT_EQ(readVaultState(kProductKey), "");
    EXPECT_FALSE(std::filesystem::exists(makerFolder()));

    ASSERT_TRUE(writeVaultState(kProductKey, kOldSession));
    EXPECT_TRUE(std::filesystem::is_regular_file(vaultFile()));
    EXPECT_TRUE(vaultHoldsSession(kProductKey));
}

TEST_F(CrashVault, StoresExactBytesWithoutLineEndTranslation) {
    const std::string bytes = std::string("VANTORDRIVE_V2:0:\r\n\n\0x,\x1A", 25);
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

TEST_F(CrashVault, ASaveReplacesTheWholeFileLastSaveWins) {
    ASSERT_TRUE(writeVaultState(kProductKey, kNewSession));
    ASSERT_TRUE(writeVaultState(kProductKey, kOldSession));
    EXPECT_EQ(readVaultState(kProductKey), kOldSession);
    ASSERT_TRUE(writeVaultState(kProductKey, kNewSession));
    EXPECT_EQ(readVaultState(kProductKey), kNewSession);
    EXPECT_EQ(leftoverTemporaryFiles(vaultFile().parent_path()), 0u);
}

TEST_F(CrashVault, WithoutAppDataThereIsNoVault) {
    removeUserFolder();
    EXPECT_EQ(vaultFolder(), "");
    EXPECT_EQ(vaultFilePath(kProductKey), "");
    EXPECT_FALSE(writeVaultState(kProductKey, kOldSession));
    EXPECT_EQ(readVaultState(kProductKey), "");
    EXPECT_FALSE(vaultHoldsSession(kProductKey));
}

TEST_F(CrashVault, UnwritableFolderFailsTheSave) {
    writeFile(makerFolder() / L"CrashVault", "not a folder");
    EXPECT_FALSE(writeVaultState(kProductKey, kOldSession));
    EXPECT_EQ(readVaultState(kProductKey), "");
    EXPECT_FALSE(vaultHoldsSession(kProductKey));
    EXPECT_EQ(readFile(makerFolder() / L"CrashVault"), "not a folder");
}

TEST_F(CrashVault, SessionIsOfferedOnlyAboveSixteenBytes) {
    for (const auto& [size, offered] :
         {std::pair{0, false}, std::pair{16, false}, std::pair{17, true}, std::pair{500, true}}) {
        writeFile(vaultFile(), std::string(static_cast<std::size_t>(size), 'x'));
        EXPECT_EQ(vaultHoldsSession(kProductKey), offered) << size << " bytes";
    }
    std::filesystem::remove(vaultFile());
    std::filesystem::create_directory(vaultFile());
    EXPECT_FALSE(vaultHoldsSession(kProductKey)) << "a folder under the file's name";
}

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
