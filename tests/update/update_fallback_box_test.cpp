// The box that stands in for the update panel when its window cannot open: its text, its
// Yes/No/Cancel rules and codes, and its picture, without a display.

#include "case_names.h"
#include "dialogs/message_box_drawing.h"
#include "update/update_fallback_box.h"
#include "update/update_panel.h"

#include <gtest/gtest.h>

namespace vantor::update {
namespace {

using dialogs::BoxButton;
using dialogs::BoxButtons;
using platform::DialogAnswer;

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
    DialogAnswer answer;
    DialogAnswer choice;
    int messageBoxCode; // what a Windows message box answers
};

class FallbackAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(FallbackAnswers, UseThePanelsCodes) {
    EXPECT_EQ(GetParam().answer, GetParam().choice);
    EXPECT_EQ(static_cast<int>(GetParam().answer), GetParam().messageBoxCode);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FallbackAnswers,
    ::testing::Values(AnswerCase{"Yes", DialogAnswer::Yes, kPanelChoiceUpdater, 6},
                      AnswerCase{"No", DialogAnswer::No, kPanelChoicePortal, 7},
                      AnswerCase{"Cancel", DialogAnswer::Cancel, kPanelChoiceClose, 2},
                      AnswerCase{"None", DialogAnswer::None, DialogAnswer::None, 0}),
    test::CaseName());

TEST(YesNoCancelRules, EscapeAndCloseCancelReturnSaysYesAndEachButtonAnswersForItself) {
    EXPECT_EQ(dialogs::boxAnswerForKey(kThree, 27), DialogAnswer::Cancel);
    EXPECT_EQ(dialogs::boxAnswerForKey(kThree, 13), DialogAnswer::Yes);
    EXPECT_EQ(dialogs::boxCloseAnswer(kThree), DialogAnswer::Cancel);
    const BoxButton expected[] = {BoxButton::Yes, BoxButton::No, BoxButton::Cancel};
    for (int index = 0; index < 3; ++index) {
        const platform::IntRect r = dialogs::boxButtonRect(kThree, index);
        EXPECT_GE(r.left, 0);
        EXPECT_LE(r.left + r.width(), dialogs::kBoxWidth);
        if (index > 0) {
            const platform::IntRect left = dialogs::boxButtonRect(kThree, index - 1);
            EXPECT_LT(left.left + left.width(), r.left)
                << "buttons " << index - 1 << " and " << index;
        }
        dialogs::BoxPointer pointer{kThree};
        pointer.press(r.left + 5, r.top + 5);
        EXPECT_EQ(pointer.hovered, expected[index]);
        EXPECT_EQ(pointer.release(r.left + 5, r.top + 5), index == 0   ? DialogAnswer::Yes
                                                          : index == 1 ? DialogAnswer::No
                                                                       : DialogAnswer::Cancel);
    }
}

TEST(UpdateFallbackBoxPicture, PanelColoursThreeButtonsAndTheArmedOneLit) {
    UpdateInfo info;
    info.pluginName = "VantorDrive";
    info.installedVersion = "1.2.0";
    const dialogs::BoxPalette palette = fallbackBoxPalette();
    dialogs::BoxPointer pointer{kThree};
    const platform::IntRect cancel = dialogs::boxButtonRect(kThree, 2);
    pointer.press(cancel.left + 4, cancel.top + 4);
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
    const platform::IntRect yes = dialogs::boxButtonRect(kThree, 0);
    const platform::IntRect no = dialogs::boxButtonRect(kThree, 1);
    EXPECT_EQ(surface.pixel(yes.left + 3, yes.top + 3), palette.buttonFill);
    EXPECT_EQ(surface.pixel(no.left + 3, no.top + 3), palette.buttonFill);
    EXPECT_EQ(surface.pixel(cancel.left + 3, cancel.top + 3), palette.buttonArmedFill);
    EXPECT_EQ(surface.pixel(yes.left, yes.top + yes.height() / 2), palette.buttonAccent)
        << "Yes is the default button";
    const platform::IntRect mark = dialogs::kBoxIconRect;
    EXPECT_EQ(surface.pixel(mark.left + 6, mark.top + mark.height() / 2), palette.markFill);
}

} // namespace
} // namespace vantor::update
