#pragma once
// The two machine facts the diagnostic ping's anonymous machine id is made from. Both are read
// fresh on every call; either may be missing, which only changes the id's input.
//
// Linux: the systemd machine id stands in for the Windows machine GUID, and the file-system id
// of the root file system for the serial number of the system volume.

#include <cstdint>
#include <optional>
#include <string>

namespace vantor::platform {

// /etc/machine-id, else /var/lib/dbus/machine-id, without its line end; nothing when neither
// holds any text.
std::optional<std::string> machineGuid();

// The low 32 bits of the file-system id of "/"; nothing when it cannot be read.
std::optional<uint32_t> systemVolumeSerial();

} // namespace vantor::platform
