/*
 * Checks moving through the factory programs: stepping to the previous or next one, and the
 * browser that lists them by category. Stepping works on plain indices and wraps, while the
 * browser turns a category and a row into a program index, with -1 for an empty row. Toggle,
 * close, category click and hover change a BrowserState passed in by the caller, so the browser
 * tests are sequences in which each call starts from what the last one left.
 */
#include "fake_programs.h"
#include "state/program_navigation.h"

#include <gtest/gtest.h>
#include <limits>

namespace vantor {
namespace {

// The current index is reduced modulo count before the step, so the largest int cannot overflow on
// + 1: 2147483647 mod 72 is 55, giving 54 and 56. For the smallest int the C++ remainder is -56,
// and adding 72 gives 16, hence 15 and 17. A count of zero or less has no valid program and yields
// -1.
TEST(ProgramStepping, WrapsAround) {
    struct Case {
        int current;
        int count;
        int previous;
        int next;
    };
    const Case cases[] = {
        {0, 72, 71, 1},
        {71, 72, 70, 0},
        {35, 72, 34, 36},
        {0, 1, 0, 0},
        {5, 0, -1, -1},
        {0, -3, -1, -1},
        // Out-of-range current programs still land inside the table.
        {72, 72, 71, 1},
        {-1, 72, 70, 0},
        {std::numeric_limits<int>::max(), 72, 54, 56},
        {std::numeric_limits<int>::min(), 72, 15, 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(state::previousProgramIndex(c.current, c.count), c.previous)
            << c.current << " of " << c.count;
        EXPECT_EQ(state::nextProgramIndex(c.current, c.count), c.next)
            << c.current << " of " << c.count;
    }
}

// A row is the n-th program of the category, counted in table order, and the members need not be
// adjacent: category 4 jumps from 35 to 52. Categories outside 0..8 clamp, so 12 reads as 8 and -3
// as 0, whereas a row outside the list gives -1.
TEST(BrowserRows, ProgramsOfTheCategoryInTableOrder) {
    const std::vector<state::FactoryPreset> programs = fake::fakePrograms();
    const int category4[] = {32, 33, 34, 35, 52, 53, 54, 55};
    for (int row = 0; row < state::kBrowserRowCount; ++row) {
        EXPECT_EQ(state::browserProgramAtRow(programs, 4, row), category4[row]) << row;
    }
    EXPECT_EQ(state::browserProgramAtRow(programs, 0, 0), 0);
    EXPECT_EQ(state::browserProgramAtRow(programs, 8, 7), 71);
    EXPECT_EQ(state::browserProgramAtRow(programs, 4, 8), -1);
    EXPECT_EQ(state::browserProgramAtRow(programs, 4, -1), -1);
    EXPECT_EQ(state::browserProgramAtRow(programs, 12, 0),
              state::browserProgramAtRow(programs, 8, 0));
    EXPECT_EQ(state::browserProgramAtRow(programs, -3, 2),
              state::browserProgramAtRow(programs, 0, 2));
    EXPECT_EQ(state::browserProgramAtRow({}, 0, 0), -1);
    // A category with fewer programs has empty rows.
    const std::vector<state::FactoryPreset> few = fake::fakePrograms(10);
    EXPECT_EQ(state::browserProgramAtRow(few, 1, 1), 9);
    EXPECT_EQ(state::browserProgramAtRow(few, 1, 2), -1);
    EXPECT_EQ(state::browserProgramAtRow(few, 5, 0), -1);
}

// All twelve programs are put in category 2, so program 8 does exist for row 8; the row limit
// alone makes it unreachable.
TEST(BrowserRows, OnlyEightRowsArePickable) {
    std::vector<state::FactoryPreset> crowded = fake::fakePrograms(12);
    for (state::FactoryPreset& p : crowded) {
        p.category = 2;
    }
    EXPECT_EQ(state::browserProgramAtRow(crowded, 2, 7), 7);
    EXPECT_EQ(state::browserProgramAtRow(crowded, 2, 8), -1);
}

// Only the sign of the wheel delta matters: -1 and -120 both move one category on, and 0 counts as
// forward too. For 42 the order shows in the result: clamping gives 8, which steps to 0, while 42
// mod 9 = 6 would have led to 7.
TEST(BrowserWheel, StepsCyclically) {
    EXPECT_EQ(state::wheelCategory(8, -120), 0); // towards the user
    EXPECT_EQ(state::wheelCategory(8, 0), 0);
    EXPECT_EQ(state::wheelCategory(3, -1), 4);
    EXPECT_EQ(state::wheelCategory(0, 120), 8); // away from the user
    EXPECT_EQ(state::wheelCategory(5, 1), 4);
    EXPECT_EQ(state::wheelCategory(42, -120), 0); // clamped to 8 first
    EXPECT_EQ(state::wheelCategory(-7, 120), 8);  // clamped to 0 first
}

TEST(Browser, ToggleOpensOnTheCurrentProgram) {
    const std::vector<state::FactoryPreset> programs = fake::fakePrograms();
    state::BrowserState browser;
    state::toggleBrowser(browser, programs, 52);
    EXPECT_TRUE(browser.open);
    EXPECT_EQ(browser.category, 4);
    // Despite its name, hoverRow holds a program index, not a row: program 52 is row 4 of category
    // 4. It is -1 when nothing is highlighted.
    EXPECT_EQ(browser.hoverRow, 52);
    state::toggleBrowser(browser, programs, 52);
    EXPECT_FALSE(browser.open);
    EXPECT_EQ(browser.hoverRow, -1);
    EXPECT_EQ(browser.category, 4); // the category is remembered

    state::toggleBrowser(browser, programs, 500); // clamped to the last program
    EXPECT_EQ(browser.category, 8);
    EXPECT_EQ(browser.hoverRow, 71);
    // The browser is open here, so without this close the next toggle would shut it instead of
    // opening it on another program.
    state::closeBrowser(browser);
    state::toggleBrowser(browser, programs, -4);
    EXPECT_EQ(browser.category, 0);
    EXPECT_EQ(browser.hoverRow, 0);

    std::vector<state::FactoryPreset> odd = fake::fakePrograms(3);
    // A program's own category is clamped as well, so 99 opens the last one, 8.
    odd[1].category = 99;
    state::BrowserState clamped;
    state::toggleBrowser(clamped, odd, 1);
    EXPECT_EQ(clamped.category, 8);

    // With no programs there is nothing to open on: the browser still opens, but keeps its
    // category and highlights nothing.
    state::BrowserState empty;
    empty.category = 3;
    state::toggleBrowser(empty, {}, 0);
    EXPECT_TRUE(empty.open);
    EXPECT_EQ(empty.hoverRow, -1);
    EXPECT_EQ(empty.category, 3);
}

// A valid category click drops the highlight, since that program may not be in the new list.
// Clicks on 9 and -1 are ignored and leave category 6 in place, where the wheel would clamp.
// hoverBrowserRow returns true only if the highlighted program changed.
TEST(Browser, CategoryClickAndHover) {
    const std::vector<state::FactoryPreset> programs = fake::fakePrograms();
    state::BrowserState browser;
    state::toggleBrowser(browser, programs, 52);
    state::clickBrowserCategory(browser, 6);
    EXPECT_EQ(browser.category, 6);
    EXPECT_EQ(browser.hoverRow, -1);
    EXPECT_TRUE(browser.open);
    state::clickBrowserCategory(browser, 9);
    state::clickBrowserCategory(browser, -1);
    EXPECT_EQ(browser.category, 6);

    state::clickBrowserCategory(browser, 4);
    EXPECT_TRUE(state::hoverBrowserRow(browser, programs, 4));
    EXPECT_EQ(browser.hoverRow, 52);
    EXPECT_FALSE(state::hoverBrowserRow(browser, programs, 4)); // unchanged: no repaint
    EXPECT_TRUE(state::hoverBrowserRow(browser, programs, 0));
    EXPECT_EQ(browser.hoverRow, 32);
    EXPECT_TRUE(state::hoverBrowserRow(browser, programs, -1));
    EXPECT_EQ(browser.hoverRow, -1);
    EXPECT_FALSE(state::hoverBrowserRow(browser, programs, 8)); // empty row, still no highlight
    EXPECT_EQ(browser.hoverRow, -1);
}

} // namespace
} // namespace vantor
