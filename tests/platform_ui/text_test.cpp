#include "canvas_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantor::platform {
namespace {

constexpr Argb kWhite = 0xFFFFFFFF;
constexpr float kSlack = 2.0f; // pixels between a text's ink and the edge it is aligned to

// One text drawn on a fresh 200 x 60 surface; the ink it left.
struct TextDrawing {
    DrawingTarget target{200, 60};

    Ink draw(std::string_view text, const FontSpec& font, float x, float y, float w, float h,
             const TextFormat& format, float scale = 1.0f) {
        Canvas canvas(target.surface, target.text);
        canvas.setScale(scale, scale);
        canvas.drawText(text, font, x, y, w, h, format, Brush::solid(kWhite));
        EXPECT_FALSE(canvas.failed());
        return inkOf(target.surface);
    }
};

const FontSpec kLabel{"Segoe UI", 16.0f};

TEST(CanvasText, CentredTextHasItsInkInTheMiddleOfTheRectangle) {
    TextDrawing drawing;
    const Ink ink =
        drawing.draw("HAMBURG", kLabel, 20, 10, 160, 40, {TextAlign::Centre, TextAlign::Centre});
    ASSERT_TRUE(ink.any());
    EXPECT_NEAR(ink.centreX(), 100.0f, kSlack);
    EXPECT_NEAR(ink.centreY(), 30.0f, kSlack);
}

TEST(CanvasText, AlignmentPlacesTheInkInTheRectangleOrOnThePoint) {
    struct Case {
        TextAlign horizontal, vertical;
        float w, h;                 // 0: aligned on the point (100, 30)
        float expectedX, expectedY; // where the ink's left/centre/right and top/... sit
    };
    const Case cases[] = {
        {TextAlign::Near, TextAlign::Near, 160, 40, 20, 10},
        {TextAlign::Far, TextAlign::Far, 160, 40, 180, 50},
        {TextAlign::Near, TextAlign::Near, 0, 0, 100, 30},
        {TextAlign::Centre, TextAlign::Centre, 0, 0, 100, 30},
        {TextAlign::Far, TextAlign::Far, 0, 0, 100, 30},
    };
    for (const Case& c : cases) {
        TextDrawing drawing;
        const float x = c.w > 0 ? 20.0f : 100.0f;
        const float y = c.h > 0 ? 10.0f : 30.0f;
        const Ink ink = drawing.draw("HAMBURG", kLabel, x, y, c.w, c.h, {c.horizontal, c.vertical});
        ASSERT_TRUE(ink.any());
        const auto edge = [](TextAlign a, int low, int high, float centre) {
            return a == TextAlign::Near  ? static_cast<float>(low)
                   : a == TextAlign::Far ? static_cast<float>(high + 1)
                                         : centre;
        };
        // Line height is more than cap height: near and far leave room above and below.
        const float verticalRoom = c.vertical == TextAlign::Centre ? kSlack : 5.0f;
        EXPECT_NEAR(edge(c.horizontal, ink.left, ink.right, ink.centreX()), c.expectedX, kSlack)
            << static_cast<int>(c.horizontal) << " w " << c.w;
        EXPECT_NEAR(edge(c.vertical, ink.top, ink.bottom, ink.centreY()), c.expectedY, verticalRoom)
            << static_cast<int>(c.vertical) << " h " << c.h;
    }
}

TEST(CanvasText, OverlongLinesStayInsideTheirRectangle) {
    const std::string longLine = "ASYMMETRIC TRIODE SATURATION WITH BIAS";
    for (const TextTrim trim : {TextTrim::Character, TextTrim::EllipsisCharacter}) {
        TextDrawing drawing;
        const Ink ink = drawing.draw(longLine, FontSpec{"Segoe UI", 12.0f}, 10, 10, 90, 20,
                                     {TextAlign::Centre, TextAlign::Centre, trim, true});
        ASSERT_TRUE(ink.any());
        EXPECT_GE(ink.left, 10);
        EXPECT_LE(ink.right, 100);
        EXPECT_GE(ink.top, 10);
        EXPECT_LE(ink.bottom, 30);
        EXPECT_GT(ink.right - ink.left, 70); // filled, not emptied
    }
}

TEST(CanvasText, EllipsisEndsALineInDotsWhereCharacterTrimmingCutsIt) {
    const std::string longLine = "ASYMMETRIC TRIODE SATURATION WITH BIAS";
    const FontSpec font{"Segoe UI", 12.0f};
    TextDrawing cut;
    const Ink cutInk = cut.draw(longLine, font, 10, 10, 90, 20,
                                {TextAlign::Near, TextAlign::Centre, TextTrim::Character, true});
    EXPECT_GE(cutInk.right, 97);               // letters run up to the edge and are cut there
    EXPECT_LT(cutInk.bottom - cutInk.top, 12); // one line of capitals

    TextDrawing ellipsized;
    const Ink ink =
        ellipsized.draw(longLine, font, 10, 10, 90, 20,
                        {TextAlign::Near, TextAlign::Centre, TextTrim::EllipsisCharacter, true});
    EXPECT_LT(ink.bottom - ink.top, 12);
    // Capitals reach the cap height; the dots of the ellipsis sit on the baseline.
    const Ink lastColumns = inkIn(ellipsized.target.surface, ink.right - 1, 0, ink.right + 1, 60);
    EXPECT_GT(lastColumns.top, ink.top + (ink.bottom - ink.top) / 2);
}

TEST(CanvasText, WordEllipsisWrapsAndKeepsToTheRectangleHeight) {
    TextDrawing drawing;
    const std::string note =
        "Warm tape drive on the lows, a gentle triode on the mids and a soft clipper on top, "
        "glued together by the bus clipper and matched in loudness.";
    const FontSpec font{"Segoe UI", 11.0f};
    const Ink ink = drawing.draw(note, font, 10, 10, 150, 40,
                                 {TextAlign::Near, TextAlign::Near, TextTrim::EllipsisWord, false});
    ASSERT_TRUE(ink.any());
    EXPECT_GT(ink.bottom - ink.top, 14); // more than one line
    EXPECT_LE(ink.bottom, 50);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 160);
}

TEST(CanvasText, MeasureGrowsWithTextAndSizeAndIgnoresTheScale) {
    TextDrawing drawing;
    Canvas canvas(drawing.target.surface, drawing.target.text);
    const float short10 = canvas.measureText("DRIVE", FontSpec{"Segoe UI", 10.0f});
    const float long10 = canvas.measureText("DRIVE BIAS", FontSpec{"Segoe UI", 10.0f});
    const float short20 = canvas.measureText("DRIVE", FontSpec{"Segoe UI", 20.0f});
    EXPECT_GT(short10, 10.0f);
    EXPECT_GT(long10, short10 * 1.5f);
    EXPECT_NEAR(short20 / short10, 2.0f, 0.1f);
    canvas.setScale(0.8f, 0.8f);
    EXPECT_FLOAT_EQ(canvas.measureText("DRIVE", FontSpec{"Segoe UI", 10.0f}), short10);
    EXPECT_EQ(canvas.measureText("", FontSpec{}), 0.0f);
}

TEST(CanvasText, ScaleEnlargesTheInkNotTheLayout) {
    TextDrawing once;
    TextDrawing twice;
    const TextFormat atPoint{};
    const Ink small = once.draw("MIX", kLabel, 10, 5, 0, 0, atPoint, 1.0f);
    const Ink large = twice.draw("MIX", kLabel, 10, 5, 0, 0, atPoint, 2.0f);
    EXPECT_NEAR(large.centreX(), 2.0f * small.centreX(), 1.5f);
    EXPECT_NEAR(large.centreY(), 2.0f * small.centreY(), 1.5f);
    const float widthRatio = static_cast<float>(large.right - large.left + 1) /
                             static_cast<float>(small.right - small.left + 1);
    EXPECT_NEAR(widthRatio, 2.0f, 0.15f);
}

TEST(CanvasText, MissingFamiliesFallBackToTheGenericFamily) {
    TextDrawing drawing;
    const Ink ink =
        drawing.draw("FALLBACK", FontSpec{"No Such Family Anywhere", 14.0f}, 10, 10, 0, 0, {});
    EXPECT_TRUE(ink.any());

    // The monospace fallback gives every letter the same advance.
    Canvas canvas(drawing.target.surface, drawing.target.text);
    const FontSpec mono{"Consolas", 12.0f, true, true};
    EXPECT_NEAR(canvas.measureText("iiiiii", mono), canvas.measureText("MMMMMM", mono), 0.5f);
    const FontSpec sans{"Consolas", 12.0f, true, false};
    EXPECT_LT(canvas.measureText("iiiiii", sans), canvas.measureText("MMMMMM", sans) * 0.7f);
}

TEST(CanvasText, BoldInkIsHeavier) {
    if (!drawsAntiAliased()) {
        // Measured under Wine: its aliased GDI+ text drew the bold stand-in face pixel for pixel
        // like the regular one.
        GTEST_SKIP() << "bold is not told apart by an aliasing text renderer";
    }
    TextDrawing regular;
    TextDrawing bold;
    const Ink thin = regular.draw("RESET ENGINE", FontSpec{"Segoe UI", 12.0f}, 5, 5, 0, 0, {});
    const Ink thick = bold.draw("RESET ENGINE", FontSpec{"Segoe UI", 12.0f, true}, 5, 5, 0, 0, {});
    EXPECT_GT(static_cast<double>(thick.weight), 1.2 * static_cast<double>(thin.weight));
}

TEST(CanvasText, CachedLayoutsDrawTheSameAfterReuseEvictionAndClear) {
    DrawingTarget target(200, 60);
    const auto drawOnce = [&] {
        Surface surface;
        surface.create(200, 60);
        Canvas canvas(surface, target.text);
        canvas.drawText("01 WARM TAPE", FontSpec{"Segoe UI", 13.5f}, 10, 10, 180, 40,
                        {TextAlign::Centre, TextAlign::Centre}, Brush::solid(0xFFFFB076));
        const uint32_t* p = surface.pixels();
        return std::vector<uint32_t>(p, p + 200 * 60);
    };
    const std::vector<uint32_t> first = drawOnce();
    EXPECT_EQ(drawOnce(), first);
    {
        // Far more distinct texts than the cache keeps (value texts while dragging).
        Canvas canvas(target.surface, target.text);
        for (int i = 0; i < 1500; ++i) {
            canvas.measureText(std::to_string(i) + " dB", FontSpec{});
        }
    }
    EXPECT_EQ(drawOnce(), first);
    target.text.clear();
    target.text.clear();
    EXPECT_EQ(drawOnce(), first);
}

TEST(CanvasText, MalformedTextDrawsQuietly) {
    TextDrawing drawing;
    ::testing::internal::CaptureStderr();
    const Ink ink = drawing.draw(std::string_view("PRESET \xE9\xFF", 9), kLabel, 5, 5, 0, 0, {});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(ink.any());
}

} // namespace
} // namespace vantor::platform
