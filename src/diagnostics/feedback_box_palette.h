#pragma once
// The feedback message box drawn in the editor's palette, so that it reads as part of the
// plug-in it reports on.

#include "dialogs/message_box_drawing.h"

namespace vantor::diagnostics {

dialogs::BoxPalette feedbackBoxPalette();

} // namespace vantor::diagnostics
