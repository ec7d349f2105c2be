#pragma once
// How large the update panel is drawn: the monitor's DPI scale, kept small enough that the
// 500 x 326 panel fits the work area, within 0.65..2.25.

#include <initializer_list>

namespace vantor::update {

struct WorkArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline constexpr float kPanelMinScale = 0.65f;
inline constexpr float kPanelMaxScale = 2.25f;
inline constexpr int kDefaultDpi = 96;

// The first DPI value within 72..480 of `candidates` (the window's, the system's, the screen's
// logical pixels per inch, in that order), else 96. 0 stands for a source that has none.
int acceptedDpi(std::initializer_list<int> candidates);

// The scale for a work area at `dpi`: the fit (94 % of the width, 90 % of the height, a work
// area of at least 640 x 480), and the DPI scale in steps of 0.05 and at least 1, raised to 1.15
// on work areas 1600 or more wide; the smaller wins.
float panelScaleFor(const WorkArea& work, int dpi);

// A rectangle of 0, 0, screen width, screen height, 1920 x 1080 standing in for a side that is
// 0 or less: the work area when the monitor cannot be asked.
WorkArea screenFallbackArea(int screenWidth, int screenHeight);

} // namespace vantor::update
