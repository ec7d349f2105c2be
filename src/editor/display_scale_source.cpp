#include "editor/display_scale_source.h"

#include "editor/display_scale.h"
#include "platform/profile_settings.h"
#include "update/panel_screen.h"
#include "update/update_files.h"

#include <optional>
#include <string>

namespace vantor::editor {

namespace {

constexpr std::size_t kScaleSettingCapacity = 32;

std::optional<float> userScale() {
    const std::string path = update::settingsFilePath();
    if (path.empty()) {
        return std::nullopt;
    }
    return scaleFromSetting(
        platform::readProfileString(path, kEditorSection, kScaleKey, "", kScaleSettingCapacity));
}

} // namespace

float readDisplayScale() {
    if (const std::optional<float> chosen = userScale()) {
        return *chosen;
    }
    const update::DesktopDensity desktop = update::desktopDensity();
    return scaleForDesktop(desktop.work, desktop.dpi);
}

} // namespace vantor::editor
