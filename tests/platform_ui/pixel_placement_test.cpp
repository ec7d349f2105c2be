// Drawing through an offset transform and blending an image pixel for pixel: the two halves of
// drawing an element into an image of its own and putting it back where it belongs.

#include "canvas_test_support.h"

#include <gtest/gtest.h>

namespace vantor::platform {
namespace {

constexpr Argb kOpaqueRed = 0xFFFF0000;

TEST(PixelPlacementTest, OffsetTransformMovesDrawingByWholePixels) {
    struct Case {
        float scale, offsetX, offsetY;
        int left, top; // first pixel of the 10 x 10 unit square drawn at (20, 10)
    };
    const Case cases[] = {{1.0f, 0, 0, 20, 10}, {1.0f, -15, -5, 5, 5}, {0.8f, -6, -3, 10, 5}};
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
        canvas.fillRect(0, 0, 4, 4, Brush::solid(0x80FF0000)); // half-covering red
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
