#include "update/updater_verification.h"

#include "platform/file_io.h"
#include "platform/signature_check.h"
#include "update/update_sources.h"

#include <optional>

namespace vantor::update {

namespace {

// A detached signature has one exact size: anything larger is not one and is not read. It
// travels with its updater, which may be installed through a link.
constexpr platform::RegularFileRule kSignatureFileRule{
    platform::kP256SignatureBytes, platform::OverCapRule::Refuse, platform::LinkRule::Follow};

} // namespace

bool signatureMatches(const platform::ProgramFile& program, std::string_view signature,
                      std::string_view publicKey) {
    std::string content;
    return program.readContent(content, kMaxUpdaterBytes) &&
           platform::verifyP256Signature(content, signature, publicKey);
}

bool openSignedProgram(const std::string& path, std::string_view publicKey,
                       platform::ProgramFile& program) {
    program.close();
    const std::optional<std::string> signature =
        platform::readRegularFile(path + kSignatureSuffix, kSignatureFileRule);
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
