#include "update/panel_scale.h"

#include <algorithm>
#include <cmath>

namespace vantor::update {

namespace {

constexpr float kPanelWidth = 500;
constexpr float kPanelHeight = 326;
constexpr int kMinDpi = 72;
constexpr int kMaxDpi = 480;
constexpr int kWideWorkArea = 1600;
constexpr float kWideMinimumScale = 1.15f;
constexpr float kScaleSteps = 20; // steps of 0.05

} // namespace

int acceptedDpi(std::initializer_list<int> candidates) {
    for (const int dpi : candidates) {
        if (dpi >= kMinDpi && dpi <= kMaxDpi) {
            return dpi;
        }
    }
    return kDefaultDpi;
}

float panelScaleFor(const WorkArea& work, int dpi) {
    const float width = static_cast<float>(std::max(work.width, 640));
    const float height = static_cast<float>(std::max(work.height, 480));
    const float fit =
        std::clamp(std::min(width * 0.94f / kPanelWidth, height * 0.9f / kPanelHeight),
                   kPanelMinScale, kPanelMaxScale);
    float dpiFactor = static_cast<float>(dpi) / static_cast<float>(kDefaultDpi);
    if (width >= kWideWorkArea && dpiFactor < kWideMinimumScale) {
        dpiFactor = kWideMinimumScale;
    }
    // std::round takes halves away from zero.
    const float dpiScale = std::max(std::round(dpiFactor * kScaleSteps) * 0.05f, 1.0f);
    return std::clamp(std::min(fit, dpiScale), kPanelMinScale, kPanelMaxScale);
}

WorkArea screenFallbackArea(int screenWidth, int screenHeight) {
    return {0, 0, screenWidth > 0 ? screenWidth : 1920, screenHeight > 0 ? screenHeight : 1080};
}

} // namespace vantor::update
