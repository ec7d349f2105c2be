#include "update/updater_verification.h"

#include "platform/file_io.h"
#include "platform/signature_check.h"
#include "update/update_sources.h"

#include <optional>

namespace vantor::update {

bool signatureMatches(const platform::ProgramFile& program, std::string_view signature,
                      std::string_view publicKey) {
    std::string content;
    return program.readContent(content, kMaxUpdaterBytes) &&
           platform::verifyP256Signature(content, signature, publicKey);
}

bool openSignedProgram(const std::string& path, std::string_view publicKey,
                       platform::ProgramFile& program) {
    program.close();
    const std::optional<std::string> signature = platform::readWholeFile(path + kSignatureSuffix);
    if (!signature || !program.open(path, kMaxUpdaterBytes)) {
        return false;
    }
    if (!signatureMatches(program, *signature, publicKey)) {
        program.close();
        return false;
    }
    return true;
}

} // namespace vantor::update
