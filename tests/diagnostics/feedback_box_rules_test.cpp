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
    FeedbackAnswer expected;
};

class FeedbackKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FeedbackKeys, AnswerOnlyForReturnAndEscape) {
    EXPECT_EQ(feedbackAnswerForKey(GetParam().virtualKey), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, FeedbackKeys,
                         ::testing::Values(KeyCase{"Return", kVkReturn, FeedbackAnswer::Yes},
                                           KeyCase{"Escape", kVkEscape, FeedbackAnswer::No},
                                           KeyCase{"Space", kVkSpace, FeedbackAnswer::None},
                                           KeyCase{"Digit", kVkDigitOne, FeedbackAnswer::None},
                                           KeyCase{"Untranslated", 0, FeedbackAnswer::None}),
                         testing::CaseName());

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

constexpr BoxRect yes = kFeedbackYesRect;
constexpr BoxRect no = kFeedbackNoRect;
INSTANTIATE_TEST_SUITE_P(
    Points, FeedbackHits,
    ::testing::Values(HitCase{"YesTopLeft", yes.x, yes.y, FeedbackButton::Yes},
                      HitCase{"YesBottomRight", yes.x + yes.w - 1, yes.y + yes.h - 1,
                              FeedbackButton::Yes},
                      HitCase{"LeftOfYes", yes.x - 1, yes.y, FeedbackButton::None},
                      HitCase{"BelowYes", yes.x, yes.y + yes.h, FeedbackButton::None},
                      HitCase{"NoCentre", no.x + no.w / 2, no.y + no.h / 2, FeedbackButton::No},
                      HitCase{"RightOfNo", no.x + no.w, no.y, FeedbackButton::None},
                      HitCase{"GapBetween", yes.x + yes.w, yes.y + 5, FeedbackButton::None},
                      HitCase{"MessageText", kFeedbackTextRect.x + 10, kFeedbackTextRect.y + 10,
                              FeedbackButton::None}),
    testing::CaseName());

TEST(FeedbackLayout, EverythingLiesInsideTheBoxAndButtonsSitBelowTheText) {
    for (const BoxRect& r :
         {kFeedbackIconRect, kFeedbackTextRect, kFeedbackYesRect, kFeedbackNoRect}) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, kFeedbackBoxWidth);
        EXPECT_LE(r.y + r.h, kFeedbackBoxHeight);
    }
    EXPECT_LE(kFeedbackTextRect.y + kFeedbackTextRect.h, kFeedbackButtonBarTop);
    EXPECT_GT(kFeedbackYesRect.y, kFeedbackButtonBarTop);
    EXPECT_LE(kFeedbackYesRect.x + kFeedbackYesRect.w, kFeedbackNoRect.x);
    // The user machine's message has eleven lines; all must fit the text area.
    EXPECT_GE(kFeedbackTextRect.h / kFeedbackLineHeight, 11);
}

struct Point {
    int x;
    int y;
};
constexpr Point kOnYes{yes.x + 5, yes.y + 5};
constexpr Point kOnNo{no.x + 5, no.y + 5};
constexpr Point kOffButtons{10, 10};

struct ClickCase {
    const char* name;
    Point press;
    Point release;
    FeedbackAnswer expected;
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
    ::testing::Values(
        ClickCase{"ClickYes", kOnYes, kOnYes, FeedbackAnswer::Yes},
        ClickCase{"ClickNo", kOnNo, kOnNo, FeedbackAnswer::No},
        ClickCase{"PressYesReleaseOutside", kOnYes, kOffButtons, FeedbackAnswer::None},
        ClickCase{"PressYesReleaseOnNo", kOnYes, kOnNo, FeedbackAnswer::None},
        ClickCase{"PressOutsideReleaseOnYes", kOffButtons, kOnYes, FeedbackAnswer::None}),
    testing::CaseName());

TEST(FeedbackPointerLooks, ChangesOnlyWhenTheButtonUnderThePointerChanges) {
    FeedbackPointer pointer;
    EXPECT_FALSE(pointer.move(kOffButtons.x, kOffButtons.y));
    EXPECT_TRUE(pointer.move(kOnYes.x, kOnYes.y));
    EXPECT_FALSE(pointer.move(kOnYes.x + 1, kOnYes.y));
    EXPECT_EQ(pointer.hovered, FeedbackButton::Yes);
    EXPECT_TRUE(pointer.press(kOnYes.x, kOnYes.y)); // now armed
    EXPECT_TRUE(pointer.move(kOnNo.x, kOnNo.y));
    EXPECT_EQ(pointer.armed, FeedbackButton::Yes) << "the press stays armed while away";
    EXPECT_EQ(pointer.release(kOnYes.x, kOnYes.y), FeedbackAnswer::Yes)
        << "coming back over the armed button and releasing there still answers";
}

} // namespace
} // namespace vantor::diagnostics
