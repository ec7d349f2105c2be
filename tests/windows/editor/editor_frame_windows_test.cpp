// A whole editor frame drawn off-screen with the Windows canvas: every drawing call succeeds, and
// interior points whose colour follows from the palette alone come out right. Under Wine, GDI+
// draws without anti-aliasing, so only interiors are probed; the frame is written as a PNG to
// look at.

#include "editor/editor_paint.h"
#include "editor/layout.h"
#include "frame_fixture.h"

#include <cstdio>
#include <filesystem>

namespace vantor::editor::testing {
namespace {

Argb gradientAt(Argb top, float y0, Argb bottom, float y1, int y) {
    return mix(top, bottom, (y + 0.5 - y0) / (y1 - y0));
}

class EditorFrameWindowsTest : public FrameTest {};

TEST_F(EditorFrameWindowsTest, EveryDrawingCallOfAFullFrameSucceeds) {
    platform::Surface frame;
    ASSERT_TRUE(frame.create(kEditorUnitsWidth, kEditorUnitsHeight));
    platform::TextCache text;
    KnobBodyCache knobBodies;
    {
        platform::Canvas canvas(frame, text);
        drawStaticContent(canvas);
        EXPECT_FALSE(canvas.failed()) << "static content";
    }
    {
        platform::Canvas canvas(frame, text);
        drawDynamicContent(canvas, scene, knobBodies);
        EXPECT_FALSE(canvas.failed()) << "dynamic content";
    }
    knobBodies.clear();
}

TEST_F(EditorFrameWindowsTest, ComposedFrameShowsPanelsHeaderAndSizeDot) {
    compose();
    // Left margin, clear of the glows, the frame and the screws.
    EXPECT_TRUE(near(8, 400, gradientAt(0xFF100F12, 0, 0xFF09090C, 740, 400)));
    // Header band below the logo's subtitle.
    EXPECT_TRUE(near(150, 50, gradientAt(0xFF18151A, 0, 0xFF0E0D11, 56, 50)));
    // Band strip 3's body between its knobs.
    const int x0 = static_cast<int>(bandStripX(3));
    EXPECT_TRUE(near(x0 + 14, 460, gradientAt(0xFF17151A, 290, 0xFF0E0D11, 616, 460)));
    // The size dot's middle: its colour, opaque.
    const int dotX = static_cast<int>(kHeaderDotCentres[kSizeDot]);
    EXPECT_TRUE(near(dotX, 28, 0xFFF5B848, 2));
    std::printf("frame: %s\n", savePng("frame").c_str());
}

} // namespace
} // namespace vantor::editor::testing
