#include "update/updater_download.h"

#include "platform/file_io.h"
#include "platform/file_moves.h"
#include "platform/file_presence.h"
#include "platform/signature_check.h"
#include "platform/thread_identity.h"
#include "platform/user_folders.h"
#include "update/update_files.h"
#include "update/update_http.h"
#include "update/updater_verification.h"

namespace vantor::update {

namespace {

// One name per process, so two hosts fetching at once never write into each other's file.
std::string temporaryPathFor(const std::string& target) {
    return target + ".download-" + std::to_string(platform::currentProcessId());
}

bool fetchInto(const std::string& address, const std::string& target, const UpdateSources& sources,
               platform::ProgramFile& updater) {
    const std::string temporary = temporaryPathFor(target);
    std::string signature;
    const bool fetched = httpDownloadFile(address, temporary, sources) &&
                         httpDownloadBytes(address + kSignatureSuffix, signature,
                                           platform::kEd25519SignatureBytes, sources);
    if (!fetched || !updater.open(temporary) ||
        !signatureMatches(updater, signature, sources.updaterPublicKey) ||
        !updater.allowOwnerToRun()) {
        updater.close();
        platform::removeFile(temporary);
        return false;
    }
    // The descriptor follows the file through the rename: what runs is what was checked.
    if (!platform::replaceFile(target + kSignatureSuffix, signature) ||
        !platform::renameFile(temporary, target)) {
        updater.close();
        platform::removeFile(temporary);
        return false;
    }
    return true;
}

} // namespace

bool fetchSignedUpdater(const UpdateSources& sources, std::string_view base,
                        platform::ProgramFile& updater) {
    updater.close();
    const std::string folder = platform::makerFolder();
    if (folder.empty()) {
        return false;
    }
    const std::string target = platform::joinPath(folder, kUpdaterFileName);
    if (!base.empty() &&
        fetchInto(std::string(base) + kUpdaterDownloadPath, target, sources, updater)) {
        return true;
    }
    if (fetchInto(defaultUpdaterAddress(sources), target, sources, updater)) {
        return true;
    }
    if (!platform::pathExists(target)) {
        return false;
    }
    if (openSignedProgram(target, sources.updaterPublicKey, updater)) {
        return true;
    }
    platform::removeFile(target);
    return false;
}

} // namespace vantor::update
