#pragma once
// The file name of the suite's updater program as this system names programs: Windows programs
// end in ".exe", Linux ones carry no suffix. What the hand-over looks for and what the update
// panel tells the user to launch are this one name.

namespace vantor::platform {

#if defined(_WIN32)
inline constexpr const char* kUpdaterProgramFileName = "VantorUpdater.exe";
#else
inline constexpr const char* kUpdaterProgramFileName = "VantorUpdater";
#endif

} // namespace vantor::platform
