// FileReplacement's steps and bookkeeping, the same on every system; the file calls themselves
// are the system's (file_io_<system>.cpp, through file_replacement_steps.h).
#include "platform/file_io.h"

#include "platform/shared/file_replacement_steps.h"
#include "platform/thread_identity.h"

namespace vantor::platform {

namespace {

// Two processes or threads saving the same file at once never share a temporary name, and
// neither does one thread holding two replacements of it.
constexpr int kTemporaryNameAttempts = 100;

std::string temporaryNameFor(const std::string& path, int attempt) {
    return path + "." + std::to_string(currentProcessId()) + "-" +
           std::to_string(currentThreadId()) + "-" + std::to_string(attempt) + ".tmp";
}

} // namespace

bool appendToFile(const std::string& path, std::string_view bytes) {
    return appendToFileAt(path.c_str(), bytes);
}

FileReplacement::~FileReplacement() {
    discard();
}

bool FileReplacement::create(const std::string& destination) {
    discard();
    lastError.clear();
    if (destination.empty()) {
        lastError = "no file name";
        return false;
    }
    destinationPath = destination;
    // Beside the destination, so that the rename stays on one file system (one volume).
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        std::string candidate = temporaryNameFor(destination, attempt);
        const NewFileOutcome outcome = createNewFile(candidate, fileAccess, lastError);
        if (outcome == NewFileOutcome::Created) {
            lastError.clear();
            temporaryPath = std::move(candidate);
            return true;
        }
        if (outcome == NewFileOutcome::Failed) {
            break;
        }
    }
    return false;
}

bool FileReplacement::commit() {
    if (temporaryPath.empty()) {
        lastError = "nothing to commit";
        return false;
    }
    if (!moveIntoPlace(temporaryPath, destinationPath, lastError)) {
        discard();
        return false;
    }
    temporaryPath.clear();
    return true;
}

void FileReplacement::discard() {
    if (!temporaryPath.empty()) {
        removeTemporaryFile(temporaryPath);
        temporaryPath.clear();
    }
}

} // namespace vantor::platform
