// The feedback message box's rules without a window: which keys answer, where the buttons lie,
// and the push-button rule that only a release over the pressed button answers.

#include "case_names.h"
#include "diagnostics/feedback_box_layout.h"
#include "platform/virtual_keys.h"

#include <gtest/gtest.h>

namespace vantor::diagnostics {
namespace {

using platform::kVkEscape;
using platform::kVkReturn;
// Keys no rule reacts to.
constexpr int kVkSpace = 32;
constexpr int kVkDigitOne = 49;

struct KeyCase {
    const char* name;
    int virtualKey;
    DialogAnswer expected;
};

class FeedbackKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FeedbackKeys, AnswerOnlyForReturnAndEscape) {
    EXPECT_EQ(feedbackAnswerForKey(GetParam().virtualKey), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, FeedbackKeys,
                         ::testing::Values(KeyCase{"Return", kVkReturn, DialogAnswer::Yes},
                                           KeyCase{"Escape", kVkEscape, DialogAnswer::No},
                                           KeyCase{"Space", kVkSpace, DialogAnswer::None},
                                           KeyCase{"Digit", kVkDigitOne, DialogAnswer::None},
                                           KeyCase{"Untranslated", 0, DialogAnswer::None}),
                         test::CaseName());

struct HitCase {
    const char* name;
    int x;
    int y;
    FeedbackButton expected;
};

class FeedbackHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(FeedbackHits, ButtonsCoverTheirRectanglesOnly) {
    EXPECT_EQ(feedbackButtonAt(GetParam().x, GetParam().y), GetParam().expected);
}

constexpr IntRect yes = kFeedbackYesRect;
constexpr IntRect no = kFeedbackNoRect;
INSTANTIATE_TEST_SUITE_P(
    Points, FeedbackHits,
    ::testing::Values(
        HitCase{"YesTopLeft", yes.left, yes.top, FeedbackButton::Yes},
        HitCase{"YesBottomRight", yes.left + yes.width() - 1, yes.top + yes.height() - 1,
                FeedbackButton::Yes},
        HitCase{"LeftOfYes", yes.left - 1, yes.top, FeedbackButton::None},
        HitCase{"BelowYes", yes.left, yes.top + yes.height(), FeedbackButton::None},
        HitCase{"NoCentre", no.left + no.width() / 2, no.top + no.height() / 2, FeedbackButton::No},
        HitCase{"RightOfNo", no.left + no.width(), no.top, FeedbackButton::None},
        HitCase{"GapBetween", yes.left + yes.width(), yes.top + 5, FeedbackButton::None},
        HitCase{"MessageText", kFeedbackTextRect.left + 10, kFeedbackTextRect.top + 10,
                FeedbackButton::None}),
    test::CaseName());

TEST(FeedbackLayout, EverythingLiesInsideTheBoxAndButtonsSitBelowTheText) {
    for (const IntRect& r :
         {kFeedbackIconRect, kFeedbackTextRect, kFeedbackYesRect, kFeedbackNoRect}) {
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.left + r.width(), kFeedbackBoxWidth);
        EXPECT_LE(r.top + r.height(), kFeedbackBoxHeight);
    }
    EXPECT_LE(kFeedbackTextRect.top + kFeedbackTextRect.height(), kFeedbackButtonBarTop);
    EXPECT_GT(kFeedbackYesRect.top, kFeedbackButtonBarTop);
    EXPECT_LE(kFeedbackYesRect.left + kFeedbackYesRect.width(), kFeedbackNoRect.left);
    // The user machine's message has eleven lines; all must fit the text area.
    EXPECT_GE(kFeedbackTextRect.height() / kFeedbackLineHeight, 11);
}

struct Point {
    int x;
    int y;
};
constexpr Point kOnYes{yes.left + 5, yes.top + 5};
constexpr Point kOnNo{no.left + 5, no.top + 5};
constexpr Point kOffButtons{10, 10};

struct ClickCase {
    const char* name;
    Point press;
    Point release;
    DialogAnswer expected;
};

class FeedbackClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(FeedbackClicks, ReleaseOverThePressedButtonAnswers) {
    FeedbackPointer pointer;
    pointer.press(GetParam().press.x, GetParam().press.y);
    EXPECT_EQ(pointer.release(GetParam().release.x, GetParam().release.y), GetParam().expected);
    EXPECT_EQ(pointer.armed, FeedbackButton::None) << "a release always disarms";
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, FeedbackClicks,
    ::testing::Values(ClickCase{"ClickYes", kOnYes, kOnYes, DialogAnswer::Yes},
                      ClickCase{"ClickNo", kOnNo, kOnNo, DialogAnswer::No},
                      ClickCase{"PressYesReleaseOutside", kOnYes, kOffButtons, DialogAnswer::None},
                      ClickCase{"PressYesReleaseOnNo", kOnYes, kOnNo, DialogAnswer::None},
                      ClickCase{"PressOutsideReleaseOnYes", kOffButtons, kOnYes,
                                DialogAnswer::None}),
    test::CaseName());

TEST(FeedbackPointerLooks, ChangesOnlyWhenTheButtonUnderThePointerChanges) {
    FeedbackPointer pointer;
    EXPECT_FALSE(pointer.move(kOffButtons.x, kOffButtons.y));
    EXPECT_TRUE(pointer.move(kOnYes.x, kOnYes.y));
    EXPECT_FALSE(pointer.move(kOnYes.x + 1, kOnYes.y));
    EXPECT_EQ(pointer.hovered, FeedbackButton::Yes);
    EXPECT_TRUE(pointer.press(kOnYes.x, kOnYes.y)); // now armed
    EXPECT_TRUE(pointer.move(kOnNo.x, kOnNo.y));
    EXPECT_EQ(pointer.armed, FeedbackButton::Yes) << "the press stays armed while away";
    EXPECT_EQ(pointer.release(kOnYes.x, kOnYes.y), DialogAnswer::Yes)
        << "coming back over the armed button and releasing there still answers";
}

} // namespace
} // namespace vantor::diagnostics
