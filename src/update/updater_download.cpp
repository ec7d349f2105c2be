#include "update/updater_download.h"

#include "platform/file_moves.h"
#include "platform/file_presence.h"
#include "platform/random_text.h"
#include "platform/signature_check.h"
#include "platform/user_folders.h"
#include "update/update_files.h"
#include "update/update_http.h"
#include "update/updater_install.h"
#include "update/updater_verification.h"

namespace vantor::update {

namespace {

constexpr std::size_t kTemporaryNameRandomBytes = 16;

// Beside the target, under a name nobody can guess, so that nobody can plant a file or a link
// under it first (the download also refuses anything already there).
std::string temporaryPathFor(const std::string& target) {
    const std::string token = platform::randomHexText(kTemporaryNameRandomBytes);
    return token.empty() ? std::string() : target + ".download-" + token;
}

bool fetchInto(const std::string& address, const std::string& target, const UpdateSources& sources,
               platform::ProgramFile& updater) {
    const std::string temporary = temporaryPathFor(target);
    if (temporary.empty()) {
        return false;
    }
    std::string signature;
    const bool fetched = httpDownloadFile(address, temporary, sources) &&
                         httpDownloadBytes(address + kSignatureSuffix, signature,
                                           platform::kP256SignatureBytes, sources);
    // What runs is the checked copy in `updater`, whatever happens to the file afterwards.
    const bool trusted = fetched && updater.open(temporary, kMaxUpdaterBytes) &&
                         signatureMatches(updater, signature, sources.updaterPublicKey);
    if (!trusted || !installUpdaterPair(temporary, target, signature)) {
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
