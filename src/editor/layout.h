#pragma once
// Where everything in the editor is: one fixed space of 1200 x 740 editor units, origin top-left,
// y down. The same numbers serve drawing and hit testing, so a control is clickable exactly where
// it is drawn. Pure; no window-system include.
//
// Hit tests take points already divided by the editor's scale and truncated to integers.

#include "model/parameter_ids.h"
#include "platform/geometry.h"

#include <array>
#include <string_view>

namespace vantor::editor {

inline constexpr int kEditorUnitsWidth = 1200;
inline constexpr int kEditorUnitsHeight = 740;
inline constexpr float kCompactScale = 0.8f;

// Control rectangles in whole units; panels and wells in float units (platform/geometry.h).
using platform::IntRect;
using platform::RectF;

// Panels.
inline constexpr RectF kHeaderBand{0, 0, 1200, 56};
inline constexpr RectF kSpectrumPanel{16, 66, 862, 212};
inline constexpr RectF kSpectrumPlot{28, 94, 838, 172};
inline constexpr RectF kTransferPanel{890, 66, 294, 212};
inline constexpr RectF kTransferPlot{902, 98, 214, 166};
// Where the transfer curve runs inside its plot: input -1..1 over x 908..1110, output over
// y 258..104.
inline constexpr RectF kTransferCurveFrame{908, 104, 202, 154};
inline constexpr RectF kOutputMeterWell{1126, 98, 46, 166};
inline constexpr RectF kMasterConsole{16, 628, 1168, 100};
inline constexpr RectF kStatusBox{970, 642, 200, 72};
inline constexpr RectF kShieldBanner{400, 310, 400, 92};
inline constexpr RectF kBrowserPanel{224, 48, 604, 406};

// Band strip k: x0 = 16 + 294k.
inline constexpr float kBandStripStride = 294;
constexpr float bandStripX(int band) {
    return 16 + kBandStripStride * static_cast<float>(band);
}
constexpr RectF bandStrip(int band) {
    return {bandStripX(band), 290, 286, 326};
}
constexpr RectF bandDriveWell(int band) {
    return {bandStripX(band) + 14, 574, 258, 30};
}

// Header controls.
inline constexpr IntRect kPreviousPresetRect{224, 14, 248, 42};
inline constexpr IntRect kPresetNameRect{252, 14, 474, 42};
inline constexpr IntRect kNextPresetRect{478, 14, 502, 42};
inline constexpr IntRect kMatchRect{514, 14, 580, 42};
inline constexpr IntRect kOversamplingRect{586, 14, 648, 42};
inline constexpr IntRect kSubMonoRect{654, 14, 734, 42};
inline constexpr IntRect kClipRect{740, 14, 792, 42};
inline constexpr IntRect kRecoverRect{802, 14, 878, 42};
inline constexpr IntRect kFeedbackRect{886, 14, 968, 42};
inline constexpr IntRect kUpdateBadgeRect{976, 14, 1046, 42};

// The spectrum plot as a hit area.
inline constexpr IntRect kSpectrumHitRect{28, 94, 866, 266};
// Frequency axis: 20 Hz at x 28 to 20 kHz at x 866.
inline constexpr float kAxisLeft = 28;
inline constexpr float kAxisWidth = 838;

constexpr IntRect bandTabRect(int band) {
    return {1020 + 38 * band, 74, 1054 + 38 * band, 92};
}
constexpr IntRect soloRect(int band) {
    return {240 + 294 * band, 299, 262 + 294 * band, 319};
}
constexpr IntRect muteRect(int band) {
    return {268 + 294 * band, 299, 290 + 294 * band, 319};
}
constexpr IntRect enginePreviousRect(int band) {
    return {30 + 294 * band, 326, 54 + 294 * band, 350};
}
constexpr IntRect engineNameRect(int band) {
    return {58 + 294 * band, 326, 260 + 294 * band, 350};
}
constexpr IntRect engineNextRect(int band) {
    return {264 + 294 * band, 326, 288 + 294 * band, 350};
}

inline constexpr std::array<IntRect, 3> kCrossoverReadoutRects{{
    {566, 656, 686, 704},
    {700, 656, 820, 704},
    {834, 656, 954, 704},
}};

// "RESET ENGINE" on the shield banner; inclusive bounds.
inline constexpr IntRect kResetEngineBounds{530, 356, 670, 386};
constexpr bool insideInclusive(const IntRect& r, int x, int y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Header dots: power, size, hide.
inline constexpr int kHeaderDotCount = 3;
inline constexpr std::array<float, kHeaderDotCount> kHeaderDotCentres{1196 - 60, 1196 - 40,
                                                                      1196 - 20};
inline constexpr float kHeaderDotY = 28;
inline constexpr float kHeaderDotRadius = 5.5f;
inline constexpr float kHeaderDotHitX = 8.5f;
inline constexpr float kHeaderDotHitY = 10;
enum HeaderDot : int { kPowerDot = 0, kSizeDot = 1, kHideDot = 2 };

// Preset browser hot spots; inclusive bounds.
inline constexpr IntRect kBrowserBounds{224, 48, 828, 454};
constexpr IntRect browserCategoryBounds(int i) {
    return {236, 84 + 33 * i, 388, 110 + 33 * i};
}
constexpr IntRect browserRowBounds(int j) {
    return {410, 84 + 36 * j, 814, 113 + 36 * j};
}

// The engine menu: an overlay dropped under band k's engine name (its left edge, bottom + 2),
// engines 1..8, a separator, engines 9..16. From y 352 it ends above y 700.
inline constexpr int kEngineMenuWidth = 202;
inline constexpr int kEngineMenuPadding = 4;
inline constexpr int kEngineMenuItemHeight = 20;
inline constexpr int kEngineMenuSeparatorHeight = 8;
inline constexpr int kEngineMenuItems = 16;
inline constexpr int kEngineMenuGroupSize = 8;
constexpr int engineMenuLeft(int band) {
    return engineNameRect(band).left;
}
constexpr int engineMenuTop(int band) {
    return engineNameRect(band).bottom + 2;
}
constexpr IntRect engineMenuItemRect(int band, int item) {
    const int top = engineMenuTop(band) + kEngineMenuPadding + kEngineMenuItemHeight * item +
                    (item >= kEngineMenuGroupSize ? kEngineMenuSeparatorHeight : 0);
    return {engineMenuLeft(band), top, engineMenuLeft(band) + kEngineMenuWidth,
            top + kEngineMenuItemHeight};
}
constexpr IntRect engineMenuBounds(int band) {
    return {engineMenuLeft(band), engineMenuTop(band), engineMenuLeft(band) + kEngineMenuWidth,
            engineMenuItemRect(band, kEngineMenuItems - 1).bottom + kEngineMenuPadding};
}
static_assert(engineMenuBounds(0).bottom < 700);

// The display scale menu: an overlay dropped under the size dot, its right edge at the hide
// dot's, one row per choice (display_scale.h) in the engine menu's row height.
inline constexpr int kScaleMenuWidth = 84;
inline constexpr int kScaleMenuItems = 4;
inline constexpr int kScaleMenuRight = 1190;
inline constexpr int kScaleMenuTop = 44;
constexpr IntRect scaleMenuItemRect(int item) {
    const int top = kScaleMenuTop + kEngineMenuPadding + kEngineMenuItemHeight * item;
    return {kScaleMenuRight - kScaleMenuWidth, top, kScaleMenuRight, top + kEngineMenuItemHeight};
}
constexpr IntRect scaleMenuBounds() {
    return {kScaleMenuRight - kScaleMenuWidth, kScaleMenuTop, kScaleMenuRight,
            scaleMenuItemRect(kScaleMenuItems - 1).bottom + kEngineMenuPadding};
}

// One knob of the knob table.
struct KnobSpec {
    int param;
    float cx, cy;
    float radius;
    std::string_view label;
    bool centred; // the value arc grows from the top centre both ways
    bool accent;  // orange instead of red
};

inline constexpr int kKnobCount = 28;
inline constexpr float kKnobRadius = 22;
// A point within radius + this of a knob centre is on the knob.
inline constexpr float kKnobHitMargin = 7;

// Band knobs first (six per band, in band order), then the four master knobs.
const std::array<KnobSpec, kKnobCount>& knobTable();

// Knob order number under the point, or -1.
int hitKnob(int x, int y);
// Crossover handle (0..2) under the point in the spectrum plot, from the raw crossover values.
int hitCrossoverHandle(int x, int y, float xover1, float xover2, float xover3);
// A handle, or else the readout (0..2) under the point, or -1.
int hitCrossover(int x, int y, float xover1, float xover2, float xover3);
// Header dot (0..2) under the point, or -1.
int hitHeaderDot(int x, int y);

// Frequency axis of the spectrum plot.
float frequencyAt(float x);
float xAtFrequency(float hz);

// Raw crossover frequencies from their parameter values (each clamped to 0..1).
float rawCrossoverHz(int crossover, float value);
// The crossover parameter value (0..1) that puts `crossover` at `hz`: rawCrossoverHz's inverse.
float crossoverValue(int crossover, float hz);
// Band 0..3 that `hz` falls into by the raw crossover frequencies.
int bandAt(float hz, float xover1, float xover2, float xover3);

} // namespace vantor::editor
