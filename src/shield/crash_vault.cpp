#include "shield/crash_vault.h"

#include "platform/file_io.h"
#include "platform/user_folders.h"

namespace vantor::shield {

namespace {

constexpr const char* kVaultFolderName = "CrashVault";
constexpr std::string_view kSessionSuffix = "_session.chnk";
// A stored chunk shorter than this cannot hold a state worth offering.
constexpr std::size_t kMinimumSessionBytes = 16;
// A state chunk is about a kilobyte; a file far beyond that is no session of ours, and a cut one
// would not be a state. The vault is the product's own file: a link there is not read.
constexpr platform::RegularFileRule kVaultFileRule{64 * 1024, platform::OverCapRule::Refuse,
                                                   platform::LinkRule::Refuse};

std::string sessionFileIn(const std::string& folder, std::string_view productKey) {
    if (folder.empty()) {
        return {};
    }
    std::string name(productKey);
    name += kSessionSuffix;
    return platform::joinPath(folder, name);
}

// Where the vault is, for reading: every instance asks at construction, and a host scanning
// plug-ins constructs each one, so finding no vault must leave no folder behind.
std::string existingVaultFile(std::string_view productKey) {
    const std::string maker = platform::makerFolderPath();
    return maker.empty() ? std::string()
                         : sessionFileIn(platform::joinPath(maker, kVaultFolderName), productKey);
}

} // namespace

std::string vaultFolder() {
    const std::string maker = platform::makerFolder();
    if (maker.empty()) {
        return {};
    }
    std::string folder = platform::joinPath(maker, kVaultFolderName);
    platform::createFolder(folder);
    return folder;
}

std::string vaultFilePath(std::string_view productKey) {
    return sessionFileIn(vaultFolder(), productKey);
}

bool writeVaultState(std::string_view productKey, std::string_view text) {
    if (productKey.empty() || text.empty()) {
        return false;
    }
    const std::string path = vaultFilePath(productKey);
    if (path.empty()) {
        return false;
    }
    // The vault exists for the moment the host crashes, so it is never written in place: the
    // previous session stays readable until the new one is complete on disk.
    return platform::replaceFile(path, text);
}

std::string readVaultState(std::string_view productKey) {
    const std::string path = existingVaultFile(productKey);
    if (path.empty()) {
        return {};
    }
    return platform::readRegularFile(path, kVaultFileRule).value_or(std::string{});
}

bool vaultHoldsSession(std::string_view productKey) {
    // The same read as RECOVER's, so that what is offered is what can be recovered.
    return readVaultState(productKey).size() > kMinimumSessionBytes;
}

} // namespace vantor::shield
