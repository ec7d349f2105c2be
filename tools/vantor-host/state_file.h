#pragma once
// Saved plug-in states on disk: the chunk bytes exactly as the plug-in produced them.

#include "host_status.h"

#include <string>
#include <vector>

namespace vantor::host {

// Larger files are refused before reading: no plug-in state comes near this.
inline constexpr std::size_t kMaxStateFileBytes = 64u * 1024u * 1024u;

// Reads the whole file.
HostStatus readStateFile(const std::string& path, std::vector<char>& bytes);

// Writes bytes to `path` (a temporary file the caller later renames into place);
// `displayPath` names the file in messages.
HostStatus writeStateFile(const std::string& path, const std::string& displayPath,
                          const std::vector<char>& bytes);

} // namespace vantor::host
