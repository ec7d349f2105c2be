// What lies above the panels: the preset browser, the engine menu, the UPDATE badge.

#include "editor/preset_browser_view.h"
#include "frame_fixture.h"
#include "model/parameter_ids.h"
#include "state/program_navigation.h"

namespace vantor::editor::testing {
namespace {

class OverlayTest : public FrameTest {};

TEST_F(OverlayTest, BrowserListsAtMostEightRowsOfItsCategory) {
    // Ten programs in category 4, none in category 8.
    for (auto& program : programs) {
        if (program.category == 4 || program.category == 8) {
            program.category = 7;
        }
    }
    for (size_t i = 0; i < 10; ++i) {
        programs[i].category = 4;
    }
    scene.currentProgram = 20;
    scene.browser.open = true;
    scene.browser.category = 8;
    compose();
    const Argb emptyRow7 = pixel(412, 350);
    const Argb emptyRow8 = pixel(412, 380);
    scene.browser.category = 4;
    compose();
    // Row 7 (y 336..365) is drawn, a ninth row (y 372..401) is not.
    EXPECT_TRUE(near(412, 350, over(emptyRow7, 0xEB141218), 1));
    EXPECT_TRUE(near(412, 380, emptyRow8, 0));

    EXPECT_STREQ(browserHeadingText(programs, 4).text, "EXTREME & FX  ·  10 STUDIO PRESETS");
    EXPECT_STREQ(browserHeadingText(programs, 8).text, "SCARLET STUDIO  ·  0 STUDIO PRESETS");
    EXPECT_STREQ(browserHeadingText(programs, 12).text, "SCARLET STUDIO  ·  0 STUDIO PRESETS");
}

TEST_F(OverlayTest, BrowserMarksTheCurrentAndTheHoveredRow) {
    scene.browser.open = true;
    scene.browser.category = programs[0].category;
    scene.currentProgram = 0;
    scene.browser.hoverRow = -1;
    compose();
    const Argb plainRow1 = pixel(412, 84 + 36 + 14);
    scene.browser.hoverRow = state::browserProgramAtRow(programs, scene.browser.category, 1);
    compose();
    const Argb currentRow = pixel(412, 84 + 14);
    const Argb hoveredRow = pixel(412, 84 + 36 + 14);
    EXPECT_GT(channel(currentRow, 16), channel(plainRow1, 16) + 20)
        << "frame: " << savePng("frame");
    EXPECT_GT(channel(hoveredRow, 16), channel(plainRow1, 16) + 8) << "frame: " << savePng("frame");
    EXPECT_GT(channel(currentRow, 16), channel(hoveredRow, 16)) << "frame: " << savePng("frame");
}

TEST_F(OverlayTest, BrowserOnlyWhileOpenAndWithPrograms) {
    const int x = 600;
    const int y = 440; // below the note, inside the panel
    compose();
    const Argb closed = pixel(x, y);
    scene.browser.open = true;
    compose();
    EXPECT_TRUE(near(x, y, over(over(closed, 0x96040306), 0xFA0E0D12), 2));
    const std::vector<state::FactoryPreset> none;
    scene.programs = &none;
    compose();
    EXPECT_TRUE(near(x, y, closed, 0));
}

TEST_F(OverlayTest, EngineMenuOnlyWhileOpenAboveEverything) {
    const int band = 1;
    const IntRect item = engineMenuItemRect(band, 3);
    // Right end of a row, clear of its text.
    const int x = item.right - 12;
    const int y = (item.top + item.bottom) / 2;
    scene.shieldTripped = true;
    compose();
    const Argb closed = pixel(x, y);
    scene.interaction.engineMenu = {true, band, -1};
    compose();
    const Argb open = pixel(x, y);
    EXPECT_TRUE(near(x, y, over(closed, 0xFA0E0D12), 2));
    scene.interaction.engineMenu.hoverItem = 3;
    compose();
    EXPECT_TRUE(near(x, y, over(open, 0x28EE243E), 2));
    scene.interaction.engineMenu.open = false;
    compose();
    EXPECT_TRUE(near(x, y, closed, 0));
}

TEST_F(OverlayTest, UpdateBadgeShowsTheClientState) {
    using update::UpdateState;
    struct Case {
        UpdateState state;
        bool hover;
        Argb fill;
    };
    const Case cases[] = {
        {UpdateState::Idle, false, 0xFF0D1118},
        {UpdateState::Idle, true, 0xFF161D28},
        {UpdateState::CheckFailed, false, 0xFF0D1118},
        {UpdateState::UpToDate, false, 0xFF0B1412},
        {UpdateState::UpdateAvailable, true, 0xFF2A1E0E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        scene.updateState = c.state;
        scene.interaction.hover = c.hover ? PressTarget{PressKind::UpdateBadge, -1} : PressTarget{};
        compose();
        EXPECT_TRUE(near(kUpdateBadgeRect.left + 3, kUpdateBadgeRect.bottom - 4, c.fill, 1));
    }
}

} // namespace
} // namespace vantor::editor::testing
