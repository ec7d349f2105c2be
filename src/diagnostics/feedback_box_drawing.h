#pragma once
// The feedback message box's picture, drawn in the editor's palette: a dark panel, an
// information mark, the message's lines (the first as the heading) and the Yes and No buttons,
// Yes as the default button. UI thread.

#include "diagnostics/feedback_box_layout.h"
#include "platform/canvas.h"

#include <string_view>

namespace vantor::diagnostics {

// Draws the whole kFeedbackBoxWidth x kFeedbackBoxHeight box; `message` is UTF-8 with line
// feeds between its lines.
void drawFeedbackBox(platform::Canvas& canvas, std::string_view message,
                     const FeedbackPointer& pointer);

} // namespace vantor::diagnostics
