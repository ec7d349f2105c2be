#pragma once
// Fetching the updater when none is installed. The file lands in the product's per-user folder
// as "VantorUpdater" with its signature beside it as "VantorUpdater.sig".
//
// A failed download never destroys a good updater: it goes to a new file of an unpredictable
// name in the same folder, and only after the transfer succeeded (more than 1024 bytes) and its
// signature, fetched from the updater's address + ".sig", verified, does it replace the pair on
// disk (updater_install.h). A download that fails either way is deleted. When every download
// failed, an updater left by an earlier one still serves, if it verifies; one that does not is
// deleted.

#include "platform/program_file.h"
#include "update/update_sources.h"

#include <string>
#include <string_view>

namespace vantor::update {

// From `base` + "/precompiled/VantorUpdater" when `base` is non-empty, then (or else) from the
// default updater address. True with the checked updater opened in `updater`.
bool fetchSignedUpdater(const UpdateSources& sources, std::string_view base,
                        platform::ProgramFile& updater);

} // namespace vantor::update
