#pragma once
// The UPDATE badge in the editor's header: the update client's state at a glance.

#include "platform/canvas.h"
#include "update/update_state.h"

#include <string_view>

namespace vantor::update {

// What the badge says while a check started by UPDATE is under way, in the badge's idle look.
inline constexpr const char* kBadgeCheckingText = "CHECKING";

// Draws the badge into the rectangle (x, y, w, h) in drawing units. `installedVersion` without
// the leading "v" ("1.2.0"); may be empty.
void drawUpdateBadge(platform::Canvas& canvas, float x, float y, float w, float h,
                     UpdateState state, std::string_view installedVersion, bool hovered);

} // namespace vantor::update
