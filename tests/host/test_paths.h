#pragma once
// Paths of the binaries under test, handed in by the build.

namespace vantor::host::test {

inline constexpr const char* kHostBinary = VANTOR_HOST_BINARY;
inline constexpr const char* kPluginModule = VANTOR_PLUGIN_MODULE;
// A LinuxVST effect from another vendor (Debian's zam-plugins), to show the host is generic.
inline constexpr const char* kThirdPartyStereo = "/usr/lib/vst/ZamCompX2-vst.so";
// The mono variant has two inputs (signal and sidechain) and one output.
inline constexpr const char* kThirdPartyMono = "/usr/lib/vst/ZamComp-vst.so";

} // namespace vantor::host::test
