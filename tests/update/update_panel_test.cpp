#include "case_names.h"
#include "platform/updater_file_name.h"
#include "platform/virtual_keys.h"
#include "update/panel_scale.h"
#include "update/update_panel.h"
#include "update/update_panel_drawing.h"
#include "update/update_panel_texts.h"

#include <gtest/gtest.h>

namespace vantor::update {
namespace {

struct ScaleCase {
    const char* name;
    int width;
    int height;
    int dpi;
    float expected;
};

class PanelScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PanelScale, FollowsTheDpiWithinTheWorkArea) {
    const ScaleCase& row = GetParam();
    EXPECT_NEAR(panelScaleFor({0, 0, row.width, row.height}, row.dpi), row.expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelScale,
    ::testing::Values(ScaleCase{"WideAt96GetsTheFloor", 3840, 2160, 96, 1.15f},
                      ScaleCase{"WorkAreaLimitsHighDpi", 1280, 680, 192, 1.8773f},
                      ScaleCase{"FullHdIsWideToo", 1920, 1080, 96, 1.15f},
                      ScaleCase{"FullHdAt144", 1920, 1080, 144, 1.5f},
                      ScaleCase{"StepsOfFiveHundredths", 1440, 900, 104, 1.1f},
                      ScaleCase{"NarrowAt96NoFloor", 1440, 900, 96, 1.0f},
                      ScaleCase{"NeverBelowOneForDpi", 1400, 1000, 72, 1.0f},
                      ScaleCase{"TinyAreaCountsAs640By480", 320, 200, 480, 1.2032f},
                      ScaleCase{"LargestScale", 8000, 5000, 480, 2.25f}),
    test::CaseName{});

TEST(PanelDpi, FirstPlausibleSourceWins) {
    EXPECT_EQ(acceptedDpi({0, 120, 96}), 120);
    EXPECT_EQ(acceptedDpi({500, 60, 144}), 144);
    EXPECT_EQ(acceptedDpi({72, 480}), 72);
    EXPECT_EQ(acceptedDpi({0, 0, 0}), 96);
}

TEST(PanelGeometry, SizeOriginAndCorners) {
    EXPECT_EQ(panelPixelSize(1.0f).width, 500);
    EXPECT_EQ(panelPixelSize(1.0f).height, 326);
    EXPECT_EQ(panelPixelSize(1.15f).width, 575);
    EXPECT_EQ(panelPixelSize(1.15f).height, 375); // 374.9 rounds up
    const PanelOrigin origin = panelOrigin({100, 50, 1001, 700}, {500, 326});
    EXPECT_EQ(origin.left, 100 + 250);
    EXPECT_EQ(origin.top, 50 + 187);
    // A reference smaller than the panel puts it up and left, truncating toward zero.
    EXPECT_EQ(panelOrigin({0, 0, 499, 300}, {500, 326}).left, 0);
    EXPECT_EQ(panelOrigin({0, 0, 300, 300}, {500, 326}).top, -13);
    EXPECT_EQ(panelCornerDiameter(1.15f), 13);
    EXPECT_EQ(screenFallbackArea(0, -1).width, 1920);
    EXPECT_EQ(screenFallbackArea(0, -1).height, 1080);
}

struct HitCase {
    const char* name;
    int x;
    int y;
    PanelControl expected;
};

class PanelHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(PanelHit, InclusiveBounds) {
    EXPECT_EQ(panelControlAt(GetParam().x, GetParam().y), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelHit,
    ::testing::Values(HitCase{"CloseBoxTopLeft", 462, 10, PanelControl::CloseBox},
                      HitCase{"CloseBoxBottomRight", 490, 34, PanelControl::CloseBox},
                      HitCase{"LeftOfCloseBox", 461, 20, PanelControl::None},
                      HitCase{"BelowCloseBox", 470, 35, PanelControl::None},
                      HitCase{"PrimaryCorners", 20, 270, PanelControl::Primary},
                      HitCase{"PrimaryFarCorner", 232, 306, PanelControl::Primary},
                      HitCase{"BetweenPrimaryAndPortal", 238, 288, PanelControl::None},
                      HitCase{"PortalLeftEdge", 244, 288, PanelControl::ReleasePortal},
                      HitCase{"PortalRightEdge", 380, 288, PanelControl::ReleasePortal},
                      HitCase{"CloseButton", 480, 306, PanelControl::Close},
                      HitCase{"BelowButtons", 300, 307, PanelControl::None}),
    test::CaseName{});

UpdatePanelState scaledPanel(float scale) {
    return makePanelState(UpdateInfo{}, UpdateState::UpToDate, scale);
}

TEST(PanelInput, PressesChooseAndTheHeaderMovesTheWindow) {
    struct Press {
        int x, y;
        PanelPressEffect effect;
        DialogAnswer result;
        bool done;
    };
    // Pixels at scale 2.
    const Press presses[] = {
        {925, 21, PanelPressEffect::Closed, kPanelChoiceClose, true},     // close box
        {41, 541, PanelPressEffect::Closed, kPanelChoiceUpdater, true},   // primary
        {489, 541, PanelPressEffect::Closed, kPanelChoicePortal, true},   // RELEASE PORTAL
        {785, 541, PanelPressEffect::Closed, kPanelChoiceClose, true},    // CLOSE
        {200, 87, PanelPressEffect::StartMove, kPanelChoiceClose, false}, // header, y 43
        {200, 88, PanelPressEffect::Nothing, kPanelChoiceClose, false},   // y 44: below it
        {476, 560, PanelPressEffect::Nothing, kPanelChoiceClose, false},  // between buttons
    };
    for (const Press& press : presses) {
        UpdatePanelState panel = scaledPanel(2.0f);
        EXPECT_EQ(panelLeftPress(panel, press.x, press.y), press.effect)
            << press.x << "," << press.y;
        EXPECT_EQ(panel.result, press.result) << press.x << "," << press.y;
        EXPECT_EQ(panel.done, press.done) << press.x << "," << press.y;
    }
}

TEST(PanelInput, KeysAndCloseRequest) {
    UpdatePanelState panel = scaledPanel(1.0f);
    EXPECT_FALSE(panelKeyPress(panel, 'A'));
    EXPECT_FALSE(panel.done);
    EXPECT_TRUE(panelKeyPress(panel, platform::kVkReturn));
    EXPECT_EQ(panel.result, kPanelChoiceUpdater);
    EXPECT_TRUE(panel.done);

    panel = scaledPanel(1.0f);
    EXPECT_TRUE(panelKeyPress(panel, platform::kVkEscape));
    EXPECT_EQ(panel.result, kPanelChoiceClose);

    panel = scaledPanel(1.0f);
    panel.result = kPanelChoiceUpdater;
    panelCloseRequest(panel);
    EXPECT_EQ(panel.result, kPanelChoiceClose);
    EXPECT_TRUE(panel.done);
}

TEST(PanelInput, HoverRepaintsOnlyWhenItChanges) {
    UpdatePanelState panel = scaledPanel(1.5f);
    EXPECT_FALSE(panelPointerMove(panel, 10, 10));
    EXPECT_TRUE(panelPointerMove(panel, 60, 420)); // logical 40, 280
    EXPECT_EQ(panel.hover, PanelControl::Primary);
    EXPECT_FALSE(panelPointerMove(panel, 61, 421));
    EXPECT_TRUE(panelPointerMove(panel, 10, 10));
    EXPECT_EQ(panel.hover, PanelControl::None);
}

TEST(PanelTexts, StatusAndValues) {
    EXPECT_STREQ(panelStatusLook(UpdateState::UpdateAvailable).suffix,
                 "  \xE2\x80\xA2  New Update Ready");
    EXPECT_STREQ(panelStatusLook(UpdateState::UpdateAvailable).primaryButton,
                 "SYNC & UPDATE ALL 15");
    for (const UpdateState other :
         {UpdateState::Idle, UpdateState::UpToDate, UpdateState::CheckFailed}) {
        EXPECT_STREQ(panelStatusLook(other).suffix, "  \xE2\x80\xA2  Up to Date");
        EXPECT_EQ(panelStatusLook(other).colour, 0xFF2DB987u);
        EXPECT_STREQ(panelStatusLook(other).primaryButton, "VERIFY ALL 15 PLUGINS");
    }
    UpdateInfo info;
    info.installedVersion = "1.2.0";
    info.installedBuild = 20261202;
    EXPECT_EQ(installedValueText(info), "v1.2.0  (20261202)");
    // No manifest applied yet: the installation is repeated.
    EXPECT_EQ(manifestValueText(info), "v1.2.0  (20261202)");
    // The updater is named as this system names the file the hand-over looks for.
    EXPECT_EQ(notesText(info), std::string("Your installed binary matches the latest release "
                                           "manifest. Launch ") +
                                   platform::kUpdaterProgramFileName +
                                   " anytime to verify and synchronize all 15 Vantor Audio Suite "
                                   "plugins.");
    info.latestVersion = "1.3.0";
    info.latestBuild = 20261203;
    info.latestNotes = "Faster";
    EXPECT_EQ(manifestValueText(info), "v1.3.0  (20261203)");
    EXPECT_EQ(notesText(info), "Faster");
}

TEST(PanelTexts, CheckingHasAStatusOfItsOwn) {
    const PanelStatusLook checking = panelStatusLook(UpdateState::Checking);
    EXPECT_STREQ(checking.suffix, "  \xE2\x80\xA2  CHECKING");
    EXPECT_EQ(checking.colour, 0xFF6EC3E4u);
    EXPECT_STREQ(checking.primaryButton, "VERIFY ALL 15 PLUGINS");
}

TEST(PanelTexts, NotesFromAHostileSiteAreCutBeforeTheLayout) {
    UpdateInfo info;
    info.latestNotes = std::string(10 * 1024 * 1024, 'n');
    const std::string shown = notesText(info);
    EXPECT_LE(shown.size(), kNotesTextMaxBytes);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
}

struct CutCase {
    const char* name;
    std::string text;
    std::size_t maxBytes;
    std::string expected;
};

class CharacterCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(CharacterCut, EndsOnACharacterBoundaryWithAnEllipsis) {
    EXPECT_EQ(cutAtCharacter(GetParam().text, GetParam().maxBytes), GetParam().expected);
}

// "é" is 2 bytes (C3 A9), "€" 3 (E2 82 AC), "𝄞" 4 (F0 9D 84 9E); "…" is E2 80 A6.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterCut,
    ::testing::Values(
        CutCase{"FitsAsItIs", "abc\xC3\xA9", 5, "abc\xC3\xA9"},
        CutCase{"AsciiCut", "abcdefgh", 6, "abc\xE2\x80\xA6"},
        CutCase{"TwoByteCharacterNotSplit", "ab\xC3\xA9xyz", 6, "ab\xE2\x80\xA6"},
        CutCase{"ThreeByteCharacterNotSplit", "a\xE2\x82\xAC\xE2\x82\xACz", 6, "a\xE2\x80\xA6"},
        CutCase{"FourByteCharacterNotSplit", "ab\xF0\x9D\x84\x9Exyz", 8, "ab\xE2\x80\xA6"},
        CutCase{"WholeCharacterKept", "ab\xC3\xA9xyzw", 7, "ab\xC3\xA9\xE2\x80\xA6"}),
    test::CaseName{});

TEST(PanelDrawing, StatusColourAndHoveredButton) {
    UpdateInfo info;
    info.pluginName = "VantorDrive";
    info.installedVersion = "1.2.0";
    info.installedBuild = 20261202;
    UpdatePanelState panel = makePanelState(info, UpdateState::UpdateAvailable, 2.0f);
    panel.hover = PanelControl::ReleasePortal;
    const PanelSize size = panelPixelSize(panel.scale);
    platform::Surface surface;
    ASSERT_TRUE(surface.create(size.width, size.height));
    platform::TextCache text;
    {
        platform::Canvas canvas(surface, text);
        drawUpdatePanel(canvas, panel);
        EXPECT_FALSE(canvas.failed());
    }
    // Logical points times the scale: the dot's centre, the primary button's fill below its
    // label, the hovered portal button, the notes box and the background.
    EXPECT_EQ(surface.pixel(46, 44), 0xFFEAB308u);
    EXPECT_EQ(surface.pixel(60, 600), 0xFF102C24u);
    EXPECT_EQ(surface.pixel(500, 600), 0xFF1C2430u);
    EXPECT_EQ(surface.pixel(900, 500), 0xFF06080Cu);
    EXPECT_EQ(surface.pixel(980, 620), 0xFF080A0Fu);
}

} // namespace
} // namespace vantor::update
