#pragma once
// Program stepping and the preset browser model: which program the header arrows go to, which
// program a browser row stands for, and how the browser's open state, category and highlight
// change. Pure; the caller selects programs, reports automation, stores the session and repaints.
// UI thread.

#include "state/factory_preset.h"

#include <vector>

namespace vantor::state {

// The browser lists at most this many programs of its category.
inline constexpr int kBrowserRowCount = 8;

// Wrapping steps through `count` programs; -1 when there are none.
int previousProgramIndex(int current, int count);
int nextProgramIndex(int current, int count);

// Table index of the program in row `row` (0..7) of `category` (clamped to 0..8), or -1 when that
// row is empty or out of range.
int browserProgramAtRow(const std::vector<FactoryPreset>& programs, int category, int row);

// The category after one wheel notch: towards the user (delta 0 or negative) the next one, away
// from the user the previous one, wrapping over the nine categories.
int wheelCategory(int category, int wheelDelta);

struct BrowserState {
    bool open = false;
    int category = 0;  // 0..8
    int hoverRow = -1; // table index of the highlighted program, -1 for none
};

// Closes an open browser; opens a closed one on the current program's category with the current
// program highlighted.
void toggleBrowser(BrowserState& browser, const std::vector<FactoryPreset>& programs,
                   int currentProgram);
void closeBrowser(BrowserState& browser);
// Highlights the program of program row `row` (-1: the pointer is over no row). Returns whether the
// highlight changed, which is when the caller repaints.
bool hoverBrowserRow(BrowserState& browser, const std::vector<FactoryPreset>& programs, int row);
// Shows category `row` (0..8); other rows are ignored.
void clickBrowserCategory(BrowserState& browser, int row);

} // namespace vantor::state
