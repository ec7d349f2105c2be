#pragma once
// Putting a checked updater download and its signature in place of the pair on disk
// (VantorUpdater and VantorUpdater.sig in the per-user folder). UI thread only.

#include <string>
#include <string_view>

namespace vantor::update {

// Moves the file `download` (in the target's folder) to `target` and writes `signature` beside
// it as target + ".sig". At every moment the pair on disk is the old one, the new one, or has no
// updater at all; never an updater beside another one's signature. False when the new pair is
// not in place (`download` is then the caller's to remove).
bool installUpdaterPair(const std::string& download, const std::string& target,
                        std::string_view signature);

} // namespace vantor::update
