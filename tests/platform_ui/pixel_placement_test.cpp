// Where drawing lands on pixels: the pixel model (pixel centres on whole coordinates, or half-way
// between them on request) for lines, fills and clips; drawing through an offset transform and
// blending an image pixel for pixel, the two halves of drawing an element into an image of its
// own and putting it back where it belongs.

#include "canvas_test_support.h"

#include <gtest/gtest.h>

namespace vantor::platform {
namespace {

constexpr Argb kOpaqueRed = 0xFFFF0000;

constexpr int kHalfCovered = 0x80;

// Alpha of the pixels 9, 10, 19, 20 and 21 of row or column 15 of `surface`.
struct EdgeAlphas {
    int before, first, last, after, beyond;
};

EdgeAlphas edgeAlphasAcross(const Surface& surface) {
    return {alphaOf(surface.pixel(9, 15)), alphaOf(surface.pixel(10, 15)),
            alphaOf(surface.pixel(19, 15)), alphaOf(surface.pixel(20, 15)),
            alphaOf(surface.pixel(21, 15))};
}

void expectEdges(const EdgeAlphas& actual, const EdgeAlphas& expected) {
    constexpr int kTolerance = 2; // anti-aliasing rounds coverage to 8 bits
    EXPECT_NEAR(actual.before, expected.before, kTolerance);
    EXPECT_NEAR(actual.first, expected.first, kTolerance);
    EXPECT_NEAR(actual.last, expected.last, kTolerance);
    EXPECT_NEAR(actual.after, expected.after, kTolerance);
    EXPECT_NEAR(actual.beyond, expected.beyond, kTolerance);
}

TEST(PixelPlacementTest, OneUnitLineOnAWholeCoordinateFillsOneRowAtFullIntensity) {
    struct Case {
        const char* what;
        float position;
        int row;           // the row the line covers whole, or the first of two it smears over
        int alphaOfRow;    // in that row
        int alphaOfNext;   // in the row after it
        int alphaOfBefore; // in the row before it
    };
    const Case cases[] = {
        {"whole coordinate", 5.0f, 5, 0xFF, 0, 0},
        {"between two pixel centres", 5.5f, 5, kHalfCovered, kHalfCovered, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.alphaOfRow != 0xFF && !drawsAntiAliased()) {
            continue;
        }
        DrawingTarget horizontal(20, 12);
        DrawingTarget vertical(12, 20);
        {
            Canvas canvas(horizontal.surface, horizontal.text);
            canvas.drawLine(2, c.position, 18, c.position, Pen::solid(kOpaqueRed, 1));
        }
        {
            Canvas canvas(vertical.surface, vertical.text);
            canvas.drawLine(c.position, 2, c.position, 18, Pen::solid(kOpaqueRed, 1));
        }
        EXPECT_NEAR(alphaOf(horizontal.surface.pixel(10, c.row)), c.alphaOfRow, 2);
        EXPECT_NEAR(alphaOf(horizontal.surface.pixel(10, c.row + 1)), c.alphaOfNext, 2);
        EXPECT_NEAR(alphaOf(horizontal.surface.pixel(10, c.row - 1)), c.alphaOfBefore, 2);
        EXPECT_NEAR(alphaOf(vertical.surface.pixel(c.row, 10)), c.alphaOfRow, 2);
        EXPECT_NEAR(alphaOf(vertical.surface.pixel(c.row + 1, 10)), c.alphaOfNext, 2);
        EXPECT_NEAR(alphaOf(vertical.surface.pixel(c.row - 1, 10)), c.alphaOfBefore, 2);
    }
    // Full intensity is the pen's own colour, not a blend.
    DrawingTarget target(20, 12);
    Canvas canvas(target.surface, target.text);
    canvas.drawLine(2, 5, 18, 5, Pen::solid(kOpaqueRed, 1));
    EXPECT_EQ(target.surface.pixel(10, 5), kOpaqueRed);
}

TEST(PixelPlacementTest, FillEdgesCoverThePixelsTheyRunThroughByTheirShare) {
    struct Case {
        const char* what;
        float from; // the square spans [from, from + 10] on both axes
        EdgeAlphas expected;
    };
    const Case cases[] = {
        // Edges on the centres of pixels 10 and 20: each is half inside.
        {"edges on whole coordinates", 10.0f, {0, kHalfCovered, 0xFF, kHalfCovered, 0}},
        // Edges on the pixel boundaries: pixels 10 to 19 whole, nothing outside.
        {"edges half-way between", 9.5f, {0, 0xFF, 0xFF, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.expected.first != 0xFF && !drawsAntiAliased()) {
            continue;
        }
        DrawingTarget target(32, 32);
        Canvas canvas(target.surface, target.text);
        canvas.fillRect(c.from, c.from, 10, 10, Brush::solid(kOpaqueRed));
        expectEdges(edgeAlphasAcross(target.surface), c.expected);
    }
}

TEST(PixelPlacementTest, ClipTakesThePixelsWhoseCentresLieInside) {
    struct Case {
        const char* what;
        float scale;
        float x, w; // the clip across, in drawing units
        EdgeAlphas expected;
    };
    const Case cases[] = {
        // Not anti-aliased: the left edge is inside, the right one outside.
        {"edges on pixel centres", 1.0f, 10.0f, 10.0f, {0, 0xFF, 0xFF, 0, 0}},
        {"past the centre of pixel 10", 1.0f, 10.3f, 10.0f, {0, 0, 0xFF, 0xFF, 0}},
        {"scaled onto pixel centres", 0.8f, 12.5f, 12.5f, {0, 0xFF, 0xFF, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawingTarget target(32, 32);
        Canvas canvas(target.surface, target.text);
        canvas.setScale(c.scale, c.scale);
        canvas.clipRect(c.x, 0, c.w, 100);
        canvas.fillRect(-10, -10, 100, 100, Brush::solid(kOpaqueRed));
        expectEdges(edgeAlphasAcross(target.surface), c.expected);
    }
}

TEST(PixelPlacementTest, HalfWayPixelCentresPutWholeCoordinatesOnPixelEdges) {
    DrawingTarget target(32, 32);
    Canvas canvas(target.surface, target.text);
    canvas.setPixelCentres(PixelCentres::OnHalves);
    canvas.fillRect(10, 10, 10, 10, Brush::solid(kOpaqueRed));
    expectEdges(edgeAlphasAcross(target.surface), {0, 0xFF, 0xFF, 0, 0});
    if (!drawsAntiAliased()) {
        return; // both of the line's edges lie on pixel edges: aliased, a tie either way
    }
    canvas.drawLine(0, 25.5f, 30, 25.5f, Pen::solid(kOpaqueRed, 1));
    EXPECT_EQ(target.surface.pixel(5, 25), kOpaqueRed);
    EXPECT_EQ(target.surface.pixel(5, 26), 0u);
}

TEST(PixelPlacementTest, OffsetTransformMovesDrawingByWholePixels) {
    if (!drawsAntiAliased()) {
        GTEST_SKIP() << "the half-covered edge pixels tell where the square lies";
    }
    struct Case {
        float scale, offsetX, offsetY;
        // First pixel that the 10 x 10 unit square drawn at (20, 10) covers whole. Its edges
        // lie on the centres of the pixels before those, which they cover by half.
        int left, top;
    };
    const Case cases[] = {{1.0f, 0, 0, 21, 11}, {1.0f, -15, -5, 6, 6}, {0.8f, -6, -3, 11, 6}};
    for (const Case& c : cases) {
        Surface surface;
        ASSERT_TRUE(surface.create(40, 40));
        TextCache text;
        Canvas canvas(surface, text);
        canvas.setTransform(c.scale, c.scale, c.offsetX, c.offsetY);
        canvas.fillRect(20, 10, 10, 10, Brush::solid(kOpaqueRed));
        const Ink ink = inkIn(surface, 0, 0, 40, 40, 200);
        EXPECT_EQ(ink.left, c.left) << "scale " << c.scale;
        EXPECT_EQ(ink.top, c.top) << "scale " << c.scale;
        EXPECT_FALSE(canvas.failed());
    }
}

TEST(PixelPlacementTest, ImageLandsOnItsPixelWhateverTheTransformAndKeepsTheClip) {
    Surface image;
    ASSERT_TRUE(image.create(4, 4));
    {
        TextCache text;
        Canvas canvas(image, text);
        fillWholePixels(canvas, 0, 0, 4, 4, 0x80FF0000); // half-covering red
    }
    Surface target;
    ASSERT_TRUE(target.create(20, 20));
    TextCache text;
    Canvas canvas(target, text);
    canvas.fillRect(0, 0, 20, 20, Brush::solid(0xFF0000FF));
    canvas.setScale(0.8f, 0.8f);
    canvas.clipRect(0, 0, 10, 25); // device pixels 0..8 across
    canvas.drawSurfaceAtPixel(image, 6, 3);
    // Blended over blue, unfiltered, inside; the clip cuts the right half away.
    EXPECT_TRUE(nearColour(target.pixel(6, 3), 0xFF80007F, 2));
    EXPECT_TRUE(nearColour(target.pixel(7, 6), 0xFF80007F, 2));
    EXPECT_TRUE(nearColour(target.pixel(5, 3), 0xFF0000FF, 0));
    EXPECT_TRUE(nearColour(target.pixel(6, 7), 0xFF0000FF, 0));
    EXPECT_TRUE(nearColour(target.pixel(9, 4), 0xFF0000FF, 0));
    EXPECT_FALSE(canvas.failed());
}

TEST(PixelPlacementTest, ClearedSurfaceIsTransparentAgain) {
    Surface surface;
    ASSERT_TRUE(surface.create(8, 8));
    {
        TextCache text;
        Canvas canvas(surface, text);
        canvas.fillRect(0, 0, 8, 8, Brush::solid(kOpaqueRed));
    }
    surface.clear();
    EXPECT_EQ(surface.width(), 8);
    EXPECT_FALSE(inkIn(surface, 0, 0, 8, 8, 0).any());
}

} // namespace
} // namespace vantor::platform
