// Where controls are hit: rectangle edges, knob circles, header dots, crossover handles and the
// frequency axis of the spectrum plot.

#include "editor/layout.h"
#include "editor/press_target.h"
#include "model/parameter_ids.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vantor::editor {
namespace {

// Each band has six knobs in two rows of three, and both parameter and position follow from the
// order. Order 8 is band 1, slot 2: parameter 12 + 9 + 2 = 23, x 65 + 294 + 2 * 94 = 547. Order 21
// is band 3, slot 3, the start of the second row: parameter 12 + 27 + 3 = 42, x 65 + 3 * 294 =
// 947. The master knobs from 24 on have parameter ids outside this pattern, so all four are
// listed.
TEST(KnobTable, BandKnobsComeFirstThenTheMasterKnobs) {
    const struct {
        int order;
        int param;
        float cx, cy;
        std::string_view label;
        bool centred, accent;
    } cases[] = {
        {0, 12, 65, 402, "DRIVE", false, true},       {1, 13, 159, 402, "BIAS", true, false},
        {8, 23, 547, 402, "DYN", true, false},        {21, 42, 947, 516, "MIX", false, false},
        {22, 43, 1041, 516, "LEVEL", true, false},    {23, 44, 1135, 516, "WIDTH", false, false},
        {24, 3, 172, 678, "INPUT", true, false},      {25, 4, 268, 678, "ALL DRIVE", true, true},
        {26, 9, 364, 678, "DRY / WET", false, false}, {27, 10, 460, 678, "OUTPUT", true, true},
    };
    for (const auto& c : cases) {
        const KnobSpec& knob = knobTable()[static_cast<size_t>(c.order)];
        EXPECT_EQ(knob.param, c.param) << c.order;
        EXPECT_EQ(knob.cx, c.cx) << c.order;
        EXPECT_EQ(knob.cy, c.cy) << c.order;
        EXPECT_EQ(knob.radius, 22.0f) << c.order;
        EXPECT_EQ(knob.label, c.label) << c.order;
        EXPECT_EQ(knob.centred, c.centred) << c.order;
        EXPECT_EQ(knob.accent, c.accent) << c.order;
    }
}

TEST(KnobHits, TwentyNineUnitsFromTheCentreIsOnTheKnobThirtyIsNot) {
    // The diagonal cases show that the area is a circle with its edge included: 20² + 21² = 841 =
    // 29² hits, while 21² + 21² = 882, about 29.7 units, misses. A square area would accept both.
    const struct {
        int dx, dy;
        int expected;
    } cases[] = {{29, 0, 5},   {30, 0, -1},   {0, -29, 5}, {0, -30, -1},
                 {-20, 21, 5}, {-21, 21, -1}, {0, 0, 5}};
    const KnobSpec& knob = knobTable()[5]; // WIDTH of band 0
    for (const auto& c : cases) {
        EXPECT_EQ(hitKnob(static_cast<int>(knob.cx) + c.dx, static_cast<int>(knob.cy) + c.dy),
                  c.expected)
            << c.dx << "," << c.dy;
    }
}

TEST(KnobHits, NoTwoHitCirclesOverlap) {
    const float reach = kKnobRadius + kKnobHitMargin;
    for (size_t a = 0; a < knobTable().size(); ++a) {
        // Starting at a + 1 visits each pair once and never compares a knob with itself.
        for (size_t b = a + 1; b < knobTable().size(); ++b) {
            const float dx = knobTable()[a].cx - knobTable()[b].cx;
            const float dy = knobTable()[a].cy - knobTable()[b].cy;
            // The distance must be strictly greater, because a point on the circle still hits: two
            // circles that merely touched would share a point, and the table order would decide
            // who gets it.
            EXPECT_GT(std::sqrt(dx * dx + dy * dy), 2 * reach) << a << " and " << b;
        }
    }
}

TEST(HeaderDots, HitWithinTheirBoxesLeftToRight) {
    // The boxes reach 8 units to either side of x 1136, 1156 and 1176 and 10 units above and below
    // y 28, edges included. That leaves a gap such as 1145 to 1147, where no dot is hit.
    const struct {
        int x, y;
        int expected;
    } cases[] = {{1136, 28, 0},  {1144, 18, 0},  {1128, 38, 0},  {1136, 17, -1},
                 {1136, 39, -1}, {1145, 28, -1}, {1147, 28, -1}, {1148, 28, 1},
                 {1164, 28, 1},  {1176, 28, 2},  {1184, 28, 2},  {1185, 28, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(hitHeaderDot(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

TEST(Rectangles, RightAndBottomEdgesAreOutside) {
    // The default context has neither a tripped shield nor a state to recover, so those two
    // controls cannot take any of these points.
    const PressContext context;
    // Rectangles are half open: right - 1 and bottom - 1 still hit, right and bottom do not.
    const struct {
        int x, y;
        PressKind expected;
    } cases[] = {
        {kMatchRect.left, kMatchRect.top, PressKind::ParameterToggle},
        {kMatchRect.right - 1, kMatchRect.bottom - 1, PressKind::ParameterToggle},
        {kMatchRect.right, 20, PressKind::Nothing},
        {520, kMatchRect.bottom, PressKind::Nothing},
        {kCrossoverReadoutRects[0].right, 680, PressKind::Nothing},
        {kCrossoverReadoutRects[0].right - 1, 680, PressKind::CrossoverReadout},
        {kSpectrumHitRect.right, 200, PressKind::Nothing},
        {700, kSpectrumHitRect.bottom, PressKind::Nothing},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pressTargetAt(c.x, c.y, context).kind, c.expected) << c.x << "," << c.y;
    }
}

TEST(BrowserHotSpots, IncludeBothEdges) {
    // Unlike the half-open rectangles above, these areas include their last unit: category 0
    // covers x 236 to 388 and y 84 to 110, row 0 covers x 410 to 814 and y 84 to 113. A point
    // inside the panel but on neither gives Panel with index -1.
    const struct {
        int x, y;
        BrowserPressKind kind;
        int index;
    } cases[] = {
        {224, 48, BrowserPressKind::Panel, -1},    {828, 454, BrowserPressKind::Panel, -1},
        {223, 100, BrowserPressKind::Outside, -1}, {829, 100, BrowserPressKind::Outside, -1},
        {500, 455, BrowserPressKind::Outside, -1}, {236, 84, BrowserPressKind::Category, 0},
        {388, 110, BrowserPressKind::Category, 0}, {300, 111, BrowserPressKind::Panel, -1},
        {300, 348, BrowserPressKind::Category, 8}, {389, 348, BrowserPressKind::Panel, -1},
        {410, 84, BrowserPressKind::Row, 0},       {814, 113, BrowserPressKind::Row, 0},
        {600, 114, BrowserPressKind::Panel, -1},   {600, 365, BrowserPressKind::Row, 7},
        {815, 365, BrowserPressKind::Panel, -1},
    };
    for (const auto& c : cases) {
        const BrowserPress press = browserPressAt(c.x, c.y);
        EXPECT_EQ(press.kind, c.kind) << c.x << "," << c.y;
        EXPECT_EQ(press.index, c.index) << c.x << "," << c.y;
    }
}

TEST(FrequencyAxis, SpansTwentyHertzToTwentyKilohertzAndClamps) {
    // The axis is logarithmic, so the middle of the plot, x (28 + 866) / 2 = 447, is the geometric
    // mean sqrt(20 * 20000) = 632.456 Hz. Points beyond either end take the value of that end.
    const struct {
        float x, hz;
    } cases[] = {{28, 20}, {866, 20000}, {447, 632.456f}, {-100, 20}, {5000, 20000}};
    for (const auto& c : cases) {
        // The tolerance is relative, as the values span three decades: 0.0002 Hz at the low end,
        // 0.2 Hz at the high end.
        EXPECT_NEAR(frequencyAt(c.x), c.hz, c.hz * 1e-5f) << c.x;
    }
    EXPECT_FLOAT_EQ(xAtFrequency(5), 28);
    EXPECT_FLOAT_EQ(xAtFrequency(1e6f), 866);
    // NaN lands on the left edge, so no NaN coordinate comes out of the conversion.
    EXPECT_FLOAT_EQ(xAtFrequency(NAN), 28);
    EXPECT_NEAR(xAtFrequency(frequencyAt(300)), 300, 1e-3f);
}

// Handle positions straight from the raw values 0: X1 40 Hz at x 112.1, X2 250 Hz at x 334.4,
// X3 1500 Hz at x 551.8.
TEST(CrossoverHandles, HitWithinTenUnitsOfTheirRawPositionInsideThePlot) {
    // For X1 at 112.1, x 122 is 9.9 away and hits, 123 is 10.9 away and misses; on the left 103 is
    // 9.1 away and 102 is 10.1. Vertically the handles respond from y 94 to 265, both included.
    const struct {
        int x, y;
        int expected;
    } cases[] = {{112, 94, 0},  {122, 265, 0}, {123, 150, -1}, {103, 150, 0}, {102, 150, -1},
                 {334, 150, 1}, {552, 150, 2}, {112, 93, -1},  {112, 266, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(hitCrossoverHandle(c.x, c.y, 0, 0, 0), c.expected) << c.x << "," << c.y;
    }
}

TEST(CrossoverHandles, TwoHandlesWithinTenUnitsPickTheLowerOne) {
    // X1 at its top (500 Hz) and X2 at 500 Hz share one raw position.
    const int x = static_cast<int>(xAtFrequency(500));
    EXPECT_EQ(hitCrossoverHandle(x, 150, 1.0f, 0.25f, 0), 0);
    EXPECT_EQ(hitCrossoverHandle(x + 5, 150, 1.0f, 0.25f, 0), 0);
    // With X1 back at 40 Hz, only X2 is near this point, so the answer becomes 1.
    EXPECT_EQ(hitCrossoverHandle(x, 150, 0, 0.25f, 0), 1);
}

// Both ways of reaching a crossover give the same index: the readouts at y 680 and the handle
// inside the plot at (334, 150). Row 704 is already below the readouts.
TEST(CrossoverHandles, ReadoutsCountAsCrossoversOutsideThePlot) {
    EXPECT_EQ(hitCrossover(600, 680, 0, 0, 0), 0);
    EXPECT_EQ(hitCrossover(760, 680, 0, 0, 0), 1);
    EXPECT_EQ(hitCrossover(900, 703, 0, 0, 0), 2);
    EXPECT_EQ(hitCrossover(900, 704, 0, 0, 0), -1);
    EXPECT_EQ(hitCrossover(334, 150, 0, 0, 0), 1);
}

TEST(Bands, FollowTheRawCrossoverFrequencies) {
    // Raw values scale geometrically between the limits of each crossover: X2 runs from 250 Hz
    // over a factor of 16, so 0.5 gives 250 * 4 = 1000 Hz. Values outside 0 to 1 are clamped, so
    // 2.0 gives the top of X3 and -1.0 the bottom of X1.
    EXPECT_FLOAT_EQ(rawCrossoverHz(0, 1.0f), 500);
    EXPECT_FLOAT_EQ(rawCrossoverHz(1, 0.5f), 1000);
    EXPECT_FLOAT_EQ(rawCrossoverHz(2, 2.0f), 1500 * 9.333333f);
    EXPECT_FLOAT_EQ(rawCrossoverHz(0, -1.0f), 40);
    // A frequency equal to a crossover belongs to the band above it: 39.9 Hz is band 0, 40 Hz is
    // band 1.
    const struct {
        float hz;
        int band;
    } cases[] = {{39.9f, 0}, {40, 1}, {249, 1}, {250, 2}, {1499, 2}, {1500, 3}, {20000, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(bandAt(c.hz, 0, 0, 0), c.band) << c.hz;
    }
}

} // namespace
} // namespace vantor::editor
