#include "editor/press_target.h"

#include "editor/header_controls.h"
#include "editor/layout.h"
#include "model/parameter_ids.h"
#include "state/program_navigation.h"

namespace vantor::editor {

namespace {

// The first of `count` menu rows whose rectangle holds the point, or -1.
template <typename RowRect> int menuRowAt(int count, int x, int y, RowRect rowRect) {
    for (int item = 0; item < count; ++item) {
        if (rowRect(item).contains(x, y)) {
            return item;
        }
    }
    return -1;
}

// Step 4 of the press order; "RECOVER" is skipped while there is nothing to recover.
PressTarget headerButtonAt(int x, int y, bool restoreAvailable) {
    for (const HeaderControl& control : kHeaderControls) {
        if (control.kind == PressKind::Recover && !restoreAvailable) {
            continue;
        }
        if (control.rect.contains(x, y)) {
            return targetOf(control);
        }
    }
    return {};
}

int readoutAt(int x, int y) {
    for (size_t i = 0; i < kCrossoverReadoutRects.size(); ++i) {
        if (kCrossoverReadoutRects[i].contains(x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

PressTarget bandControlAt(int x, int y) {
    for (int band = 0; band < model::kBandCount; ++band) {
        if (soloRect(band).contains(x, y)) {
            return {PressKind::ParameterToggle, model::bandParameter(band, model::kSlotSolo)};
        }
        if (muteRect(band).contains(x, y)) {
            return {PressKind::ParameterToggle, model::bandParameter(band, model::kSlotMute)};
        }
        if (enginePreviousRect(band).contains(x, y)) {
            return {PressKind::EnginePrevious, band};
        }
        if (engineNextRect(band).contains(x, y)) {
            return {PressKind::EngineNext, band};
        }
        if (engineNameRect(band).contains(x, y)) {
            return {PressKind::EngineName, band};
        }
    }
    return {};
}

} // namespace

PressTarget pressTargetAt(int x, int y, const PressContext& context) {
    if (context.shieldTripped && insideInclusive(kResetEngineBounds, x, y)) {
        return {PressKind::ResetEngine, -1};
    }
    if (const int dot = hitHeaderDot(x, y); dot >= 0) {
        return {PressKind::HeaderDot, dot};
    }
    if (const PressTarget button = headerButtonAt(x, y, context.restoreAvailable);
        button.kind != PressKind::Nothing) {
        return button;
    }
    if (kSpectrumHitRect.contains(x, y)) {
        const int handle = hitCrossoverHandle(x, y, context.xover1, context.xover2, context.xover3);
        if (handle >= 0) {
            return {PressKind::CrossoverHandle, handle};
        }
        const float hz = frequencyAt(static_cast<float>(x));
        return {PressKind::SelectBand, bandAt(hz, context.xover1, context.xover2, context.xover3)};
    }
    for (int band = 0; band < model::kBandCount; ++band) {
        if (bandTabRect(band).contains(x, y)) {
            return {PressKind::SelectBand, band};
        }
    }
    if (const int readout = readoutAt(x, y); readout >= 0) {
        return {PressKind::CrossoverReadout, readout};
    }
    if (const PressTarget control = bandControlAt(x, y); control.kind != PressKind::Nothing) {
        return control;
    }
    if (const int knob = hitKnob(x, y); knob >= 0) {
        return {PressKind::Knob, knob};
    }
    return {};
}

PressTarget hoverTargetAt(int x, int y, const PressContext& context) {
    PressContext banner = context;
    banner.shieldTripped = false;
    return pressTargetAt(x, y, banner);
}

BrowserPress browserPressAt(int x, int y) {
    if (!insideInclusive(kBrowserBounds, x, y)) {
        return {BrowserPressKind::Outside, -1};
    }
    for (int i = 0; i < state::kCategoryCount; ++i) {
        if (insideInclusive(browserCategoryBounds(i), x, y)) {
            return {BrowserPressKind::Category, i};
        }
    }
    if (const int row = browserRowAt(x, y); row >= 0) {
        return {BrowserPressKind::Row, row};
    }
    return {BrowserPressKind::Panel, -1};
}

int browserRowAt(int x, int y) {
    for (int row = 0; row < state::kBrowserRowCount; ++row) {
        if (insideInclusive(browserRowBounds(row), x, y)) {
            return row;
        }
    }
    return -1;
}

int engineMenuItemAt(int band, int x, int y) {
    return menuRowAt(kEngineMenuItems, x, y,
                     [band](int item) { return engineMenuItemRect(band, item); });
}

int scaleMenuItemAt(int x, int y) {
    return menuRowAt(kScaleMenuItems, x, y, scaleMenuItemRect);
}

int valueTargetAt(int x, int y) {
    if (const int knob = hitKnob(x, y); knob >= 0) {
        return knobTable()[static_cast<size_t>(knob)].param;
    }
    return readoutAt(x, y);
}

} // namespace vantor::editor
