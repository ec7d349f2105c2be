#include "editor/display_scale.h"

#include "editor/layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vantor::editor {

namespace {

constexpr float kScaleSteps = 4; // quarter steps
// The host's frame around the editor: title bar, toolbars, borders.
constexpr float kWorkAreaWidthShare = 0.94f;
constexpr float kWorkAreaHeightShare = 0.9f;

} // namespace

std::optional<float> scaleFromSetting(std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return std::clamp(value, kMinDisplayScale, kMaxDisplayScale);
}

float scaleForDesktop(const update::WorkArea& work, int dpi) {
    const float dpiRatio = static_cast<float>(dpi) / static_cast<float>(update::kDefaultDpi);
    const float fromDpi = std::round(dpiRatio * kScaleSteps) / kScaleSteps;
    const float fit =
        std::min(static_cast<float>(work.width) * kWorkAreaWidthShare / kEditorUnitsWidth,
                 static_cast<float>(work.height) * kWorkAreaHeightShare / kEditorUnitsHeight);
    const float fitted = std::floor(fit * kScaleSteps) / kScaleSteps;
    return std::clamp(std::min(fromDpi, fitted), 1.0f, kMaxDisplayScale);
}

int scaledPixels(float scale, int units) {
    return static_cast<int>(scale * static_cast<float>(units) + 0.5f);
}

UnitMapping unitMapping(int width, int height, float displayScale) {
    return {static_cast<float>(width) / kEditorUnitsWidth,
            static_cast<float>(height) / kEditorUnitsHeight, unitOffset(displayScale)};
}

float unitOffset(float displayScale) {
    return (displayScale - 1.0f) / 2.0f;
}

} // namespace vantor::editor
