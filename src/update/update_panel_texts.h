#pragma once
// The update panel's words and the status colour they are shown in.

#include "platform/canvas.h"
#include "update/update_info.h"
#include "update/update_state.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor::update {

inline constexpr const char* kPanelTitle = "VANTOR AUDIO SUITE // UPDATE CONTROL";
inline constexpr const char* kPanelWindowTitle = "Vantor Audio Suite Update Control";

struct PanelStatusLook {
    const char* suffix;        // after the product name on the status line
    platform::Argb colour;     // S: the dot, the status line, the manifest value
    const char* primaryButton; // label of the primary button
};

// UpdateAvailable reads as new; Checking (the panel opened before the check's result) as
// "CHECKING" in the colour of the badge's idle dot; every other state (Idle, CheckFailed too) as
// up to date.
PanelStatusLook panelStatusLook(UpdateState status);

// "v1.2.0  (20261202)"
std::string installedValueText(const UpdateInfo& info);
// The same for the manifest, repeating the installed version and build where no manifest named
// them yet.
std::string manifestValueText(const UpdateInfo& info);
// The release notes as the notes box lays them out, cut to at most kNotesTextMaxBytes.
std::string notesText(const UpdateInfo& info);

// The notes box shows about six lines of 80 characters; 4000 bytes is several boxes' worth of
// any real release notes, while the text layout (wrapping, measuring) of a site's megabytes
// would hold up the first frame for seconds.
inline constexpr std::size_t kNotesTextMaxBytes = 4000;

// `text` when it fits in `maxBytes`, else its longest start that ends on a UTF-8 character
// boundary and leaves room for "…" (3 bytes), followed by it.
std::string cutAtCharacter(std::string_view text, std::size_t maxBytes);

} // namespace vantor::update
