/*
 * Does the index arithmetic for stepping through programs and keeps the rules by which the preset
 * browser changes state. Browser rows are not stored: browserProgramAtRow counts them from the
 * table on each query, so they follow table order. hoverRow holds a table index, not a row number,
 * and goes back to -1 when the browser closes or a category is clicked.
 */
#include "state/program_navigation.h"

#include <algorithm>

namespace vantor::state {

namespace {

int clampCategory(int category) {
    return std::clamp(category, 0, kCategoryCount - 1);
}

// Remainder in 0..count-1 for any current, without overflowing near the int limits.
int wrapIndex(int current, int count) {
    // The remainder takes the sign of current: with 72 programs, -1 leaves -1, which is then
    // lifted to 71.
    const int r = current % count;
    return r < 0 ? r + count : r;
}

} // namespace

int previousProgramIndex(int current, int count) {
    if (count <= 0) {
        return -1;
    }
    // Wrapping current first keeps the sum small even for a current near INT_MAX. Adding count - 1
    // steps back without going negative: with 72 programs, 0 goes to 71.
    return wrapIndex(wrapIndex(current, count) + count - 1, count);
}

int nextProgramIndex(int current, int count) {
    if (count <= 0) {
        return -1;
    }
    return wrapIndex(wrapIndex(current, count) + 1, count);
}

int browserProgramAtRow(const std::vector<FactoryPreset>& programs, int category, int row) {
    if (row < 0 || row >= kBrowserRowCount) {
        return -1;
    }
    const int wanted = clampCategory(category);
    // Counts only programs of the wanted category: with matches at table indices 3, 5 and 9, row 1
    // yields 5.
    int seen = 0;
    for (size_t k = 0; k < programs.size(); ++k) {
        if (programs[k].category != wanted) {
            continue;
        }
        if (seen == row) {
            return static_cast<int>(k);
        }
        ++seen;
    }
    return -1;
}

int wheelCategory(int category, int wheelDelta) {
    const int current = clampCategory(category);
    // One step back is eight steps forward modulo nine, so category 0 goes to 8.
    const int step = wheelDelta <= 0 ? 1 : kCategoryCount - 1;
    return (current + step) % kCategoryCount;
}

void toggleBrowser(BrowserState& browser, const std::vector<FactoryPreset>& programs,
                   int currentProgram) {
    if (browser.open) {
        closeBrowser(browser);
        return;
    }
    browser.open = true;
    if (programs.empty()) {
        browser.hoverRow = -1;
        return;
    }
    // Clamped so that an out-of-range index still opens the browser on an existing program.
    const int current = std::clamp(currentProgram, 0, static_cast<int>(programs.size()) - 1);
    browser.category = clampCategory(programs[static_cast<size_t>(current)].category);
    browser.hoverRow = current;
}

void closeBrowser(BrowserState& browser) {
    browser.open = false;
    browser.hoverRow = -1;
}

bool hoverBrowserRow(BrowserState& browser, const std::vector<FactoryPreset>& programs, int row) {
    const int hovered = browserProgramAtRow(programs, browser.category, row);
    if (hovered == browser.hoverRow) {
        return false;
    }
    browser.hoverRow = hovered;
    return true;
}

void clickBrowserCategory(BrowserState& browser, int row) {
    if (row < 0 || row >= kCategoryCount) {
        return;
    }
    browser.category = row;
    // The old highlight may belong to a program of the category just left.
    browser.hoverRow = -1;
}

} // namespace vantor::state
