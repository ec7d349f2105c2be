// What the product creates in the user's folder is the user's alone: its folders 0700, its files
// 0600, since they hold the user's session, faults and paths.

#include "home/scratch_user_folder.h"
#include "shield/crash_vault.h"
#include "shield/host_shield.h"

#include <sys/stat.h>

namespace vantor {
namespace {

namespace fs = std::filesystem;

mode_t accessOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

class CreatedAccess : public test::ScratchUserFolder {};

TEST_F(CreatedAccess, VaultAndFaultLogAreTheUsersAlone) {
    ASSERT_TRUE(shield::writeVaultState("VantorDrive", "VANTORDRIVE_V2:0:0.5"));
    shield::logShieldFault(0xC0000005u, nullptr, shield::kComponentDispatcher);
    EXPECT_EQ(accessOf(makerFolder()), 0700u);
    EXPECT_EQ(accessOf(makerFolder() / "CrashVault"), 0700u);
    EXPECT_EQ(accessOf(makerFolder() / "CrashReports"), 0700u);
    EXPECT_EQ(accessOf(makerFolder() / "CrashVault" / "VantorDrive_session.chnk"), 0600u);
    EXPECT_EQ(accessOf(makerFolder() / "CrashReports" / "host_shield_log.txt"), 0600u);
}

TEST_F(CreatedAccess, AReplacedVaultBecomesTheUsersAloneAndAFolderTheUserMadeKeepsItsAccess) {
    fs::create_directories(makerFolder() / "CrashVault");
    ::chmod((makerFolder() / "CrashVault").c_str(), 0755);
    writeFile(makerFolder() / "CrashVault" / "VantorDrive_session.chnk", "old session bytes");
    ::chmod((makerFolder() / "CrashVault" / "VantorDrive_session.chnk").c_str(), 0644);
    ASSERT_TRUE(shield::writeVaultState("VantorDrive", "VANTORDRIVE_V2:0:0.5"));
    EXPECT_EQ(accessOf(makerFolder() / "CrashVault"), 0755u);
    EXPECT_EQ(accessOf(makerFolder() / "CrashVault" / "VantorDrive_session.chnk"), 0600u);
}

} // namespace
} // namespace vantor
