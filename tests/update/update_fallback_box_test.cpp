// The box that stands in for the update panel when its window cannot open: its text, its
// Yes/No/Cancel rules and codes, and its picture, without a display.

#include "case_names.h"
#include "dialogs/message_box_drawing.h"
#include "update/update_fallback_box.h"
#include "update/update_panel.h"

#include <gtest/gtest.h>

namespace vantor::update {
namespace {

using dialogs::BoxAnswer;
using dialogs::BoxButton;
using dialogs::BoxButtons;

constexpr BoxButtons kThree = BoxButtons::YesNoCancel;

TEST(UpdateFallbackBox, NamesTheProductAndTheThreeChoices) {
    UpdateInfo info;
    info.pluginName = "VantorDrive";
    info.installedVersion = "1.2.0";
    EXPECT_EQ(updateFallbackMessage(info),
              "VANTOR AUDIO SUITE // UPDATE CONTROL\n\nVantorDrive v1.2.0\n\n[YES] Launch "
              "VantorUpdater (All 18 Plugins)\n[NO] Open Release Portal\n[CANCEL] Close");
    EXPECT_STREQ(kFallbackBoxTitle, "Vantor Audio Suite - Auto-Updater");
}

struct AnswerCase {
    const char* name;
    BoxAnswer answer;
    int choice;
};

class FallbackAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(FallbackAnswers, UseThePanelsCodes) {
    EXPECT_EQ(panelChoiceFor(GetParam().answer), GetParam().choice);
}

INSTANTIATE_TEST_SUITE_P(Answers, FallbackAnswers,
                         ::testing::Values(AnswerCase{"Yes", BoxAnswer::Yes, kPanelChoiceUpdater},
                                           AnswerCase{"No", BoxAnswer::No, kPanelChoicePortal},
                                           AnswerCase{"Cancel", BoxAnswer::Cancel,
                                                      kPanelChoiceClose},
                                           AnswerCase{"None", BoxAnswer::None, 0}),
                         testing::CaseName());

TEST(YesNoCancelRules, EscapeAndCloseCancelReturnSaysYesAndEachButtonAnswersForItself) {
    EXPECT_EQ(dialogs::boxAnswerForKey(kThree, 27), BoxAnswer::Cancel);
    EXPECT_EQ(dialogs::boxAnswerForKey(kThree, 13), BoxAnswer::Yes);
    EXPECT_EQ(dialogs::boxCloseAnswer(kThree), BoxAnswer::Cancel);
    const BoxButton expected[] = {BoxButton::Yes, BoxButton::No, BoxButton::Cancel};
    for (int index = 0; index < 3; ++index) {
        const dialogs::BoxRect r = dialogs::boxButtonRect(kThree, index);
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, dialogs::kBoxWidth);
        if (index > 0) {
            const dialogs::BoxRect left = dialogs::boxButtonRect(kThree, index - 1);
            EXPECT_LT(left.x + left.w, r.x) << "buttons " << index - 1 << " and " << index;
        }
        dialogs::BoxPointer pointer{kThree};
        pointer.press(r.x + 5, r.y + 5);
        EXPECT_EQ(pointer.hovered, expected[index]);
        EXPECT_EQ(pointer.release(r.x + 5, r.y + 5), index == 0   ? BoxAnswer::Yes
                                                     : index == 1 ? BoxAnswer::No
                                                                  : BoxAnswer::Cancel);
    }
}

TEST(UpdateFallbackBoxPicture, PanelColoursThreeButtonsAndTheArmedOneLit) {
    UpdateInfo info;
    info.pluginName = "VantorDrive";
    info.installedVersion = "1.2.0";
    const dialogs::BoxPalette palette = fallbackBoxPalette();
    dialogs::BoxPointer pointer{kThree};
    const dialogs::BoxRect cancel = dialogs::boxButtonRect(kThree, 2);
    pointer.press(cancel.x + 4, cancel.y + 4);
    platform::Surface surface;
    ASSERT_TRUE(surface.create(dialogs::kBoxWidth, dialogs::kBoxHeight));
    platform::TextCache text;
    {
        platform::Canvas canvas(surface, text);
        dialogs::drawMessageBox(canvas, palette, updateFallbackMessage(info), pointer);
        EXPECT_FALSE(canvas.failed());
    }
    if (const char* shot = std::getenv("VANTOR_FALLBACK_SHOT")) {
        surface.writePng(shot);
    }
    EXPECT_EQ(surface.pixel(350, dialogs::kBoxButtonBarTop + 4), palette.buttonBarFill);
    const dialogs::BoxRect yes = dialogs::boxButtonRect(kThree, 0);
    const dialogs::BoxRect no = dialogs::boxButtonRect(kThree, 1);
    EXPECT_EQ(surface.pixel(yes.x + 3, yes.y + 3), palette.buttonFill);
    EXPECT_EQ(surface.pixel(no.x + 3, no.y + 3), palette.buttonFill);
    EXPECT_EQ(surface.pixel(cancel.x + 3, cancel.y + 3), palette.buttonArmedFill);
    EXPECT_EQ(surface.pixel(yes.x, yes.y + yes.h / 2), palette.buttonAccent)
        << "Yes is the default button";
    const dialogs::BoxRect mark = dialogs::kBoxIconRect;
    EXPECT_EQ(surface.pixel(mark.x + 6, mark.y + mark.h / 2), palette.markFill);
}

} // namespace
} // namespace vantor::update
