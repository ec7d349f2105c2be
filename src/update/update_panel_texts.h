#pragma once
// The update panel's words and the status colour they are shown in.

#include "platform/canvas.h"
#include "update/update_info.h"
#include "update/update_state.h"

#include <string>

namespace vantor::update {

inline constexpr const char* kPanelTitle = "VANTOR AUDIO SUITE // UPDATE CONTROL";
inline constexpr const char* kPanelWindowTitle = "Vantor Audio Suite Update Control";

struct PanelStatusLook {
    const char* suffix;        // after the product name on the status line
    platform::Argb colour;     // S: the dot, the status line, the manifest value
    const char* primaryButton; // label of the primary button
};

// UpdateAvailable reads as new; every other state (Idle, CheckFailed too) as up to date.
PanelStatusLook panelStatusLook(UpdateState status);

// "v1.2.0  (20261202)"
std::string installedValueText(const UpdateInfo& info);
// The same for the manifest, repeating the installed version and build where no manifest named
// them yet.
std::string manifestValueText(const UpdateInfo& info);
std::string notesText(const UpdateInfo& info);

} // namespace vantor::update
