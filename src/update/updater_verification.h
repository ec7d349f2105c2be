#pragma once
// No updater runs unless the suite signed it: a detached ECDSA P-256 signature
// (platform/signature_check.h), the file's path + ".sig", checked against the suite's public
// key. The check reads the unchangeable copy of the program that will later be started
// (platform/program_file.h), so the bytes that were checked are the bytes that run.

#include "platform/program_file.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor::update {

// Larger files are not read for a check (and so never run).
inline constexpr std::size_t kMaxUpdaterBytes = 256u * 1024u * 1024u;

// Opens the file at `path` into `program` when its signature file verifies with `publicKey`;
// otherwise `program` is left closed and false comes back.
bool openSignedProgram(const std::string& path, std::string_view publicKey,
                       platform::ProgramFile& program);

// The same check for an opened file and a signature in hand.
bool signatureMatches(const platform::ProgramFile& program, std::string_view signature,
                      std::string_view publicKey);

} // namespace vantor::update
