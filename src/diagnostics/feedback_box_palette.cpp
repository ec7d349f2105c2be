#include "diagnostics/feedback_box_palette.h"

#include "dialogs/house_style.h"

namespace vantor::diagnostics {

dialogs::BoxPalette feedbackBoxPalette() {
    namespace theme = vantor::style;
    dialogs::BoxPalette palette{};
    palette.fontFamily = theme::kUiFamily;
    palette.panelTop = 0xFF18151A;
    palette.panelBottom = 0xFF0E0D11;
    palette.buttonBarFill = 0xFF0A090D;
    palette.rule = theme::kWellOutline;
    palette.markFill = theme::kCrimson;
    palette.markRing = theme::kOrangeAccent;
    palette.markGlyph = theme::kTextOnRed;
    palette.heading = theme::kLightOrange;
    palette.body = theme::kTextPrimary;
    palette.buttonFill = theme::kMeterBackground;
    palette.buttonHoverFill = 0xFF2A1A20;
    palette.buttonArmedFill = theme::kCrimson;
    palette.buttonAccent = theme::kRedAccent;
    palette.buttonText = theme::kTextPrimary;
    palette.buttonArmedText = theme::kTextOnRed;
    return palette;
}

} // namespace vantor::diagnostics
