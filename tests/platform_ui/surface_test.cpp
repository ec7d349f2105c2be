#include "canvas_test_support.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace vantor::platform {
namespace {

TEST(Surface, RefusesSidesThatAreNotPositive) {
    const int sides[][2] = {{0, 5}, {5, 0}, {-3, 4}, {0, 0}};
    for (const auto& side : sides) {
        Surface surface;
        surface.create(2, 2);
        EXPECT_FALSE(surface.create(side[0], side[1])) << side[0] << " x " << side[1];
        EXPECT_TRUE(surface.empty());
        EXPECT_EQ(surface.width(), 0);
        EXPECT_EQ(surface.pixels(), nullptr);
        EXPECT_EQ(surface.pixel(0, 0), 0u);
    }
}

TEST(Surface, StartsTransparentAndReadsZeroOutside) {
    Surface surface;
    ASSERT_TRUE(surface.create(7, 3));
    EXPECT_GE(surface.stride(), 7 * 4);
    const uint32_t* pixels = surface.pixels();
    ASSERT_NE(pixels, nullptr);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(pixels[i], 0u);
    }
    TextCache text;
    {
        Canvas canvas(surface, text);
        canvas.fillRect(0, 0, 7, 3, Brush::solid(0xFF102030));
    }
    EXPECT_EQ(surface.pixel(6, 2), 0xFF102030u);
    EXPECT_EQ(surface.pixel(7, 0), 0u);
    EXPECT_EQ(surface.pixel(-1, 0), 0u);
    EXPECT_EQ(surface.pixel(0, 3), 0u);
}

TEST(Surface, MovingHandsOverThePixels) {
    DrawingTarget drawn(4, 4);
    {
        Canvas canvas(drawn.surface, drawn.text);
        fillWholePixels(canvas, 0, 0, 4, 4, 0xFF00FF00);
    }
    Surface moved(std::move(drawn.surface));
    EXPECT_TRUE(drawn.surface.empty());
    EXPECT_EQ(moved.pixel(3, 3), 0xFF00FF00u);

    Surface other;
    other.create(9, 9);
    other = std::move(moved);
    EXPECT_EQ(other.width(), 4);
    EXPECT_EQ(other.pixel(0, 0), 0xFF00FF00u);
}

TEST(Surface, CopyFromReplacesEveryPixelOfASameSizeSurface) {
    DrawingTarget source(6, 4);
    DrawingTarget target(6, 4);
    {
        Canvas canvas(source.surface, source.text);
        canvas.fillRect(0, 0, 3, 4, Brush::solid(0x80402010)); // half transparent: not blended
    }
    {
        Canvas canvas(target.surface, target.text);
        canvas.fillRect(0, 0, 6, 4, Brush::solid(0xFFFFFFFF));
    }
    target.surface.copyFrom(source.surface);
    EXPECT_EQ(target.surface.pixel(0, 0), source.surface.pixel(0, 0));
    EXPECT_EQ(target.surface.pixel(5, 3), 0u);

    DrawingTarget otherSize(5, 4);
    otherSize.surface.copyFrom(source.surface);
    EXPECT_EQ(otherSize.surface.pixel(0, 0), 0u);
}

TEST(Surface, WritesAPngOfItsSize) {
    DrawingTarget drawn(13, 5);
    {
        Canvas canvas(drawn.surface, drawn.text);
        canvas.fillEllipse(1, 1, 11, 3, Brush::solid(0xFFEE243E));
    }
    const std::string path = ::testing::TempDir() + "canvas_surface.png";
    ASSERT_TRUE(drawn.surface.writePng(path.c_str()));

    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    ASSERT_GT(bytes.size(), 24u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    const auto bigEndian = [&](size_t at) {
        return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
    };
    EXPECT_EQ(bigEndian(16), 13);
    EXPECT_EQ(bigEndian(20), 5);
    std::remove(path.c_str());

    EXPECT_FALSE(drawn.surface.writePng("/nonexistent-folder/x.png"));
    EXPECT_FALSE(drawn.surface.writePng(nullptr));
    EXPECT_FALSE(Surface().writePng(path.c_str()));
}

TEST(Surface, CanvasOnAnEmptySurfaceDoesNothing) {
    Surface empty;
    TextCache text;
    Canvas canvas(empty, text);
    canvas.setScale(2, 2);
    canvas.fillRect(0, 0, 10, 10, Brush::solid(0xFFFFFFFF));
    canvas.drawText("idle", FontSpec{}, 0, 0, 0, 0, TextFormat{}, Brush::solid(0xFFFFFFFF));
    canvas.drawSurface(empty, 0, 0, 4, 4);
    EXPECT_FALSE(canvas.failed());
    EXPECT_GT(canvas.measureText("idle", FontSpec{}), 0.0f); // measuring needs no pixels
}

} // namespace
} // namespace vantor::platform
