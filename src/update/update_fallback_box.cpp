#include "update/update_fallback_box.h"

#include "dialogs/house_style.h"

namespace vantor::update {

dialogs::BoxPalette fallbackBoxPalette() {
    dialogs::BoxPalette palette{};
    palette.fontFamily = style::kUiFamily;
    palette.panelTop = 0xFF10141B;
    palette.panelBottom = 0xFF080A0F;
    palette.buttonBarFill = 0xFF0D1118;
    palette.rule = 0xFF2A3444;
    palette.markFill = 0xFF102C24;
    palette.markRing = 0xFF2DB987;
    palette.markGlyph = 0xFFECF0F5;
    palette.heading = 0xFFECF0F5;
    palette.body = 0xFFB0BCCA;
    palette.buttonFill = 0xFF12171F;
    palette.buttonHoverFill = 0xFF1C2430;
    palette.buttonArmedFill = 0xFF163E34;
    palette.buttonAccent = 0xFF44C6F8;
    palette.buttonText = 0xFFECF0F5;
    palette.buttonArmedText = 0xFFECF0F5;
    return palette;
}

std::string updateFallbackMessage(const UpdateInfo& info) {
    return "VANTOR AUDIO SUITE // UPDATE CONTROL\n\n" + info.pluginName + " v" +
           info.installedVersion +
           "\n\n[YES] Launch VantorUpdater (All 18 Plugins)\n[NO] Open Release Portal\n[CANCEL] "
           "Close";
}

bool UpdateFallbackBox::show(uintptr_t owner, const UpdateInfo& info) {
    return box.show(owner, kFallbackBoxTitle, updateFallbackMessage(info),
                    dialogs::BoxButtons::YesNoCancel, fallbackBoxPalette());
}

} // namespace vantor::update
