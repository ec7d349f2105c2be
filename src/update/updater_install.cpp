#include "update/updater_install.h"

#include "platform/file_io.h"
#include "platform/file_moves.h"
#include "platform/file_presence.h"
#include "update/update_sources.h"

namespace vantor::update {

// Two files cannot be replaced in one step, so the old updater goes first:
// 1. remove the old updater: the old signature left beside nothing verifies nothing;
// 2. write the new signature (replaceFile: the old content or the new, never a cut one);
// 3. rename the checked download over the updater's name: the new pair.
// A failure in step 1 leaves the old pair; in step 2 or 3, no updater (the next press fetches
// one again). Writing the signature after the updater instead would leave, between the two, a
// new updater beside the old signature, or the old updater beside the new one.
bool installUpdaterPair(const std::string& download, const std::string& target,
                        std::string_view signature) {
    if (!platform::removeFile(target) && platform::pathExists(target)) {
        return false;
    }
    return platform::replaceFile(target + kSignatureSuffix, signature) &&
           platform::renameFile(download, target);
}

} // namespace vantor::update
