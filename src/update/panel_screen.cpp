#include "update/panel_screen.h"

#include "platform/screen_metrics.h"

namespace vantor::update {

namespace {

WorkArea workAreaOf(const platform::ScreenMetrics& metrics) {
    if (metrics.workWidth > 0 && metrics.workHeight > 0) {
        return {metrics.workLeft, metrics.workTop, metrics.workWidth, metrics.workHeight};
    }
    return screenFallbackArea(metrics.screenWidth, metrics.screenHeight);
}

} // namespace

WorkArea monitorWorkArea() {
    platform::ScreenMetrics metrics;
    platform::readScreenMetrics(metrics);
    return workAreaOf(metrics);
}

WorkArea panelReferenceArea(uintptr_t owner) {
    platform::ScreenMetrics metrics;
    platform::readScreenMetrics(metrics, owner);
    if (owner != 0 && metrics.windowWidth > 0 && metrics.windowHeight > 0) {
        return {metrics.windowLeft, metrics.windowTop, metrics.windowWidth, metrics.windowHeight};
    }
    return workAreaOf(metrics);
}

DesktopDensity desktopDensity() {
    platform::ScreenMetrics metrics;
    platform::readScreenMetrics(metrics);
    return {workAreaOf(metrics), acceptedDpi({metrics.settingDpi, metrics.screenDpi})};
}

float panelScale() {
    const DesktopDensity desktop = desktopDensity();
    return panelScaleFor(desktop.work, desktop.dpi);
}

} // namespace vantor::update
