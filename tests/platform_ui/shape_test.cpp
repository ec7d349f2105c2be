#include "canvas_test_support.h"

#include <gtest/gtest.h>

namespace vantor::platform {
namespace {

constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kBlue = 0xFF0000FF;

bool inked(const Surface& surface, int x, int y) {
    return alphaOf(surface.pixel(x, y)) > 127;
}

TEST(CanvasFill, SolidColoursLandPremultiplied) {
    struct Case {
        Argb under; // 0: nothing underneath
        Argb fill;
        Argb expected;
    };
    const Case cases[] = {
        {0, 0xFF336699, 0xFF336699},          // opaque: exactly the colour
        {0, 0x80FF0000, 0x80800000},          // half transparent on nothing: premultiplied
        {0xFF0000FF, 0x80FF0000, 0xFF80007F}, // half transparent over blue: blended
        {0xFF0000FF, 0x00FFFFFF, 0xFF0000FF}, // fully transparent: no change
    };
    for (const Case& c : cases) {
        DrawingTarget target(4, 4);
        Canvas canvas(target.surface, target.text);
        if (c.under != 0) {
            canvas.fillRect(0, 0, 4, 4, Brush::solid(c.under));
        }
        canvas.fillRect(0, 0, 4, 4, Brush::solid(c.fill));
        EXPECT_TRUE(nearColour(target.surface.pixel(2, 2), c.expected, 1))
            << std::hex << c.fill << " gave " << target.surface.pixel(2, 2);
    }
}

TEST(CanvasFill, LinearGradientRunsBetweenItsPointsAndPadsBeyond) {
    DrawingTarget target(100, 4);
    Canvas canvas(target.surface, target.text);
    canvas.fillRect(0, 0, 100, 4, Brush::linear(20, 0, kRed, 80, 0, kBlue));
    const Surface& s = target.surface;
    EXPECT_TRUE(nearColour(s.pixel(5, 1), kRed, 0));
    EXPECT_TRUE(nearColour(s.pixel(20, 1), kRed, 6));
    EXPECT_TRUE(nearColour(s.pixel(50, 1), 0xFF800080, 5)) << std::hex << s.pixel(50, 1);
    EXPECT_TRUE(nearColour(s.pixel(79, 1), kBlue, 6));
    EXPECT_TRUE(nearColour(s.pixel(95, 1), kBlue, 0));
}

TEST(CanvasFill, RadialGlowFadesFromTheCentreToTheEllipseEdge) {
    DrawingTarget target(80, 40);
    Canvas canvas(target.surface, target.text);
    canvas.fillEllipse(0, 0, 80, 40, Brush::radialEllipse(0, 0, 80, 40, kRed, 0x00FF0000));
    const Surface& s = target.surface;
    EXPECT_TRUE(nearColour(s.pixel(40, 20), kRed, 8)) << std::hex << s.pixel(40, 20);
    // Half way to the edge along either axis is half way through the fade: the gradient is
    // stretched to the ellipse, not a circle.
    EXPECT_NEAR(alphaOf(s.pixel(20, 20)), 128, 10);
    EXPECT_NEAR(alphaOf(s.pixel(40, 10)), 128, 10);
    EXPECT_LT(alphaOf(s.pixel(1, 20)), 12);
    EXPECT_LT(alphaOf(s.pixel(40, 0)), 12);
    EXPECT_EQ(s.pixel(2, 2), 0u); // outside the ellipse
    EXPECT_FALSE(canvas.failed());
}

TEST(CanvasFill, EvenOddLeavesTheOverlapOfASelfCrossingFigureOpen) {
    // A five-pointed star drawn in one stroke: its pentagon centre is wound twice.
    const PointF star[] = {{50, 5}, {76, 90}, {7, 36}, {93, 36}, {24, 90}};
    struct Case {
        bool evenOdd;
        bool asPath;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        DrawingTarget target(100, 100);
        Canvas canvas(target.surface, target.text);
        if (c.asPath) {
            canvas.beginPath();
            canvas.moveTo(star[0].x, star[0].y);
            for (int i = 1; i < 5; ++i) {
                canvas.lineTo(star[i].x, star[i].y);
            }
            canvas.closeFigure();
            canvas.fillPath(Brush::solid(kRed), c.evenOdd);
        } else {
            canvas.fillPolygon(star, 5, Brush::solid(kRed), c.evenOdd);
        }
        EXPECT_EQ(inked(target.surface, 50, 52), !c.evenOdd) << c.evenOdd << c.asPath;
        EXPECT_TRUE(inked(target.surface, 50, 20)); // a point of the star
    }
}

// Ink per quadrant around (50, 50), leaving out a band along the axes where flat ends sit.
struct Quadrants {
    bool upperLeft, upperRight, lowerLeft, lowerRight;
};

Quadrants quadrantsOf(const Surface& s) {
    const auto any = [&](int x0, int y0, int x1, int y1) {
        return inkIn(s, x0, y0, x1, y1).any();
    };
    return {any(0, 0, 47, 47), any(53, 0, 100, 47), any(0, 53, 47, 100), any(53, 53, 100, 100)};
}

TEST(CanvasStroke, ArcsSweepClockwiseOnScreenAndBackwardsWhenNegative) {
    struct Case {
        float start, sweep;
        Quadrants expected;
    };
    const Case cases[] = {
        {0, 90, {false, false, false, true}},
        {0, -90, {false, true, false, false}},
        {180, 90, {true, false, false, false}},
        {135, 270, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        DrawingTarget target(100, 100);
        Canvas canvas(target.surface, target.text);
        canvas.drawArc(10, 10, 80, 80, c.start, c.sweep, Pen::solid(kRed, 3));
        const Quadrants q = quadrantsOf(target.surface);
        EXPECT_EQ(q.upperLeft, c.expected.upperLeft) << c.start << " + " << c.sweep;
        EXPECT_EQ(q.upperRight, c.expected.upperRight) << c.start << " + " << c.sweep;
        EXPECT_EQ(q.lowerLeft, c.expected.lowerLeft) << c.start << " + " << c.sweep;
        EXPECT_EQ(q.lowerRight, c.expected.lowerRight) << c.start << " + " << c.sweep;
    }
}

TEST(CanvasStroke, ArcOfAWideBoxFollowsTheEllipse) {
    DrawingTarget target(100, 60);
    Canvas canvas(target.surface, target.text);
    canvas.drawArc(10, 10, 80, 40, 0, 90, Pen::solid(kRed, 2));
    // The pen is centred on the ellipse, whose right end and bottom lie on pixel centres. The arc
    // starts at the right end going down and ends at the bottom coming from the right.
    EXPECT_TRUE(inked(target.surface, 90, 31)); // start: right end of the ellipse
    EXPECT_TRUE(inked(target.surface, 51, 50)); // end: bottom of the ellipse
    EXPECT_FALSE(inked(target.surface, 50, 11));
}

TEST(CanvasStroke, ArcInAPathJoinsTheOpenFigureWithALine) {
    DrawingTarget target(100, 60);
    Canvas canvas(target.surface, target.text);
    canvas.beginPath();
    canvas.moveTo(5, 50);
    canvas.arc(30, 30, 40, 40, 180, 180); // starts at (30, 50)
    canvas.strokePath(Pen::solid(kRed, 2));
    EXPECT_TRUE(inked(target.surface, 18, 50));
    EXPECT_TRUE(inked(target.surface, 50, 30));
}

TEST(CanvasStroke, CapsAndDashes) {
    struct Case {
        bool roundCaps, dashed;
        bool beyondEnd, inFirstGap;
    };
    const Case cases[] = {
        {false, false, false, true},
        {true, false, true, true},
        {false, true, false, false},
    };
    for (const Case& c : cases) {
        DrawingTarget target(100, 20);
        Canvas canvas(target.surface, target.text);
        Pen pen = Pen::solid(kRed, 4, c.roundCaps);
        pen.dashed = c.dashed;
        canvas.drawLine(10, 10, 90, 10, pen);
        // Round caps reach half a width beyond the end, over most of pixel 9 (8.5 to 9.5);
        // dashes are 12 long with 4-long gaps.
        EXPECT_EQ(inked(target.surface, 9, 10), c.beyondEnd) << c.roundCaps << c.dashed;
        EXPECT_EQ(inked(target.surface, 24, 10), c.inFirstGap) << c.roundCaps << c.dashed;
        EXPECT_TRUE(inked(target.surface, 15, 10));
        EXPECT_TRUE(inked(target.surface, 30, 10));
    }
}

TEST(CanvasStroke, PenCarriesAGradient) {
    DrawingTarget target(40, 40);
    Canvas canvas(target.surface, target.text);
    Pen rim = Pen::solid(0, 4);
    rim.brush = Brush::linear(0, 5, 0xFFFFFFFF, 0, 35, 0xFF000000);
    canvas.strokeEllipse(5, 5, 30, 30, rim);
    EXPECT_GT(redOf(target.surface.pixel(20, 6)), 200);
    EXPECT_LT(redOf(target.surface.pixel(20, 34)), 50);
    EXPECT_GT(alphaOf(target.surface.pixel(20, 34)), 200);
}

TEST(CanvasTransform, SetScaleMapsUnitsToPixelsAndReplacesTheLastScale) {
    DrawingTarget target(40, 40);
    Canvas canvas(target.surface, target.text);
    canvas.setScale(3, 3);
    canvas.setScale(2, 2);
    canvas.fillRect(5, 5, 10, 10, Brush::solid(kRed));
    EXPECT_TRUE(inked(target.surface, 11, 11));
    EXPECT_TRUE(inked(target.surface, 29, 29));
    EXPECT_FALSE(inked(target.surface, 9, 9));
    EXPECT_FALSE(inked(target.surface, 31, 31));
}

TEST(CanvasClip, ClipConfinesReplacesAndResets) {
    DrawingTarget target(100, 10);
    Canvas canvas(target.surface, target.text);
    canvas.clipRect(0, 0, 50, 10);
    canvas.fillRect(0, 0, 100, 10, Brush::solid(kRed));
    EXPECT_TRUE(inked(target.surface, 25, 5));
    EXPECT_FALSE(inked(target.surface, 75, 5));

    canvas.clipRect(60, 0, 10, 10); // replaces, does not intersect
    canvas.fillRect(0, 0, 100, 10, Brush::solid(kBlue));
    EXPECT_EQ(target.surface.pixel(65, 5), kBlue);
    EXPECT_EQ(target.surface.pixel(25, 5), kRed);

    canvas.resetClip();
    canvas.fillRect(0, 0, 100, 10, Brush::solid(kBlue));
    EXPECT_EQ(target.surface.pixel(25, 5), kBlue);
    EXPECT_EQ(target.surface.pixel(90, 5), kBlue);
}

TEST(CanvasImage, DrawSurfaceKeepsTheColourAtEveryScale) {
    constexpr Argb kCrimson = 0xFFC61230;
    DrawingTarget source(40, 40);
    {
        Canvas canvas(source.surface, source.text);
        fillWholePixels(canvas, 0, 0, 40, 40, kCrimson);
        fillWholePixels(canvas, 0, 0, 1, 1, kBlue); // a marker for the unscaled copy
    }
    struct Case {
        float x, y, w, h, canvasScale;
    };
    const Case cases[] = {
        {8, 8, 10, 10, 1.0f},  // a quarter: the supersampled body reduction
        {4, 4, 40, 40, 0.8f},  // a body drawn in compact size
        {2, 2, 40, 40, 1.0f},  // one to one
        {10, 10, 60, 60, 1.0f} // enlarged
    };
    for (const Case& c : cases) {
        DrawingTarget target(80, 80);
        Canvas canvas(target.surface, target.text);
        canvas.setScale(c.canvasScale, c.canvasScale);
        canvas.drawSurface(source.surface, c.x, c.y, c.w, c.h);
        const int cx = static_cast<int>((c.x + c.w * 0.6f) * c.canvasScale);
        const int right = static_cast<int>((c.x + c.w) * c.canvasScale + 1);
        EXPECT_TRUE(nearColour(target.surface.pixel(cx, cx), kCrimson, 2))
            << c.w << ": " << std::hex << target.surface.pixel(cx, cx);
        EXPECT_EQ(target.surface.pixel(right, right), 0u) << c.w;
        EXPECT_FALSE(canvas.failed());
    }
    DrawingTarget copy(40, 40);
    Canvas canvas(copy.surface, copy.text);
    canvas.drawSurface(source.surface, 0, 0, 40, 40);
    EXPECT_EQ(copy.surface.pixel(0, 0), kBlue);
    EXPECT_EQ(copy.surface.pixel(1, 0), kCrimson);
}

TEST(CanvasFailure, AFailedCallIsRememberedAndDrawingGoesOn) {
    using Call = void (*)(Canvas&);
    const Call failing[] = {
        [](Canvas& c) { c.setScale(0, 1); },
        [](Canvas& c) { c.arc(0, 0, 0, 10, 0, 90); },
        [](Canvas& c) { c.fillRect(0, 0, 5, 5, Brush::radialEllipse(0, 0, 0, 0, kRed, 0)); },
        [](Canvas& c) {
            c.drawText("x", FontSpec{"Segoe UI", 0.0f}, 0, 0, 0, 0, {}, {});
        },
    };
    for (Call call : failing) {
        DrawingTarget target(10, 10);
        Canvas canvas(target.surface, target.text);
        EXPECT_FALSE(canvas.failed());
        call(canvas);
        EXPECT_TRUE(canvas.failed());
        canvas.fillRect(0, 0, 10, 10, Brush::solid(kBlue));
        EXPECT_EQ(target.surface.pixel(9, 9), kBlue);
    }
}

TEST(CanvasPath, SelfContainedCallsLeaveTheCurrentPathAlone) {
    DrawingTarget target(40, 20);
    Canvas canvas(target.surface, target.text);
    canvas.beginPath();
    canvas.moveTo(0, 0);
    canvas.lineTo(10, 0);
    canvas.fillRect(30, 0, 10, 20, Brush::solid(kBlue));
    canvas.drawText("A", FontSpec{}, 20, 0, 0, 0, {}, Brush::solid(kBlue));
    canvas.lineTo(10, 20);
    canvas.lineTo(0, 20);
    canvas.closeFigure();
    canvas.fillPath(Brush::solid(kRed));
    canvas.strokePath(Pen::solid(kRed, 1)); // the path stays after filling
    EXPECT_EQ(target.surface.pixel(5, 10), kRed);
    EXPECT_EQ(target.surface.pixel(35, 10), kBlue);
}

TEST(CanvasPath, NothingToDrawDrawsNothing) {
    DrawingTarget target(10, 10);
    Canvas canvas(target.surface, target.text);
    const PointF two[] = {{0, 0}, {9, 9}};
    canvas.drawLines(nullptr, 4, Pen::solid(kRed, 2));
    canvas.drawLines(two, 1, Pen::solid(kRed, 2));
    canvas.fillPolygon(two, 2, Brush::solid(kRed), false);
    canvas.fillEllipse(0, 0, 0, 10, Brush::solid(kRed));
    canvas.fillRect(0, 0, -5, 5, Brush::solid(kRed));
    canvas.drawSurface(Surface(), 0, 0, 10, 10);
    canvas.drawText("", FontSpec{}, 0, 0, 10, 10, {}, Brush::solid(kRed));
    EXPECT_FALSE(inkOf(target.surface, 0).any());
    EXPECT_FALSE(canvas.failed());
}

} // namespace
} // namespace vantor::platform
