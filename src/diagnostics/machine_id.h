#pragma once
// The diagnostic ping's anonymous machine id: 24 lower-case hex digits, a salted hash of the
// machine's id and its root file system's id. Stable across reports, users and restarts of one
// machine; says nothing about the machine itself.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::diagnostics {

// A build constant of the suite: every product of it hashes with the same salt.
inline constexpr std::string_view kMachineIdSalt = "KELVIN-NORTH-5193-TALLYMOP-GRIT|";

struct MachineFacts {
    std::optional<std::string> machineGuid;
    std::optional<uint32_t> volumeSerial;
};

MachineFacts readMachineFacts();

// Hash of salt + machine id text + "|%08lX" of the volume serial; a missing fact is left out,
// so a machine that shows neither gets the hash of the salt alone.
std::string computeMachineId(const MachineFacts& facts);

// The id of this machine.
std::string computeMachineId();

} // namespace vantor::diagnostics
