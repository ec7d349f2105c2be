// The window's small pure rules, without a display: which keysym a press produces and which
// virtual-key code a key gives, when a second press is a double-click, and the rounded outline.

#include "platform/child_window.h"
#include "platform/linux/ui/double_click_rule.h"
#include "platform/linux/ui/rounded_shape.h"
#include "platform/linux/ui/x11_key_translation.h"

#include <X11/keysym.h>
#include <cstdint>
#include <gtest/gtest.h>

namespace vantor::platform {
namespace {

struct KeyCase {
    uint32_t keysym;
    int virtualKey;
};

TEST(KeyTranslation, KeysTheValueEntryUsesGetTheirWindowsCodes) {
    const KeyCase cases[] = {
        {XK_BackSpace, 8}, {XK_Return, 13},
        {XK_KP_Enter, 13}, {XK_Escape, 27},
        {XK_0, 48},        {XK_5, 53},
        {XK_9, 57},        {XK_KP_0, 96},
        {XK_KP_9, 105},    {XK_plus, 187},
        {XK_equal, 187},   {XK_KP_Add, 107},
        {XK_minus, 189},   {XK_KP_Subtract, 109},
        {XK_period, 190},  {XK_KP_Decimal, 110},
        {XK_a, 0},         {XK_space, 0},
        {XK_KP_Insert, 0}, {XK_KP_End, 0},
        {XK_KP_Delete, 0}, {XK_Shift_L, 0},
        {XK_comma, 0},     {XK_F1, 0},
    };
    for (const KeyCase& key : cases) {
        EXPECT_EQ(virtualKeyForKeysym(key.keysym), key.virtualKey) << std::hex << key.keysym;
    }
}

struct PressCase {
    uint32_t unshifted;
    uint32_t shifted;
    bool shift;
    bool numLock;
    uint32_t produced;
};

TEST(KeyTranslation, NumLockAndShiftPickTheKeysymColumn) {
    const PressCase cases[] = {
        // A keypad key: digits only with NumLock, and Shift then gives the other symbol back.
        {XK_KP_End, XK_KP_1, false, false, XK_KP_End},
        {XK_KP_End, XK_KP_1, false, true, XK_KP_1},
        {XK_KP_End, XK_KP_1, true, true, XK_KP_End},
        {XK_KP_Delete, XK_KP_Decimal, false, true, XK_KP_Decimal},
        // A keypad key whose NumLock level is a plain comma still switches with NumLock.
        {XK_KP_Delete, XK_comma, false, true, XK_comma},
        // Ordinary keys: NumLock plays no part.
        {XK_equal, XK_plus, false, true, XK_equal},
        {XK_equal, XK_plus, true, false, XK_plus},
        // A key with one symbol gives it with or without Shift.
        {XK_Return, 0, true, false, XK_Return},
        {XK_KP_Add, XK_VoidSymbol, true, true, XK_KP_Add},
    };
    for (const PressCase& press : cases) {
        EXPECT_EQ(keysymForPress(press.unshifted, press.shifted, press.shift, press.numLock),
                  press.produced)
            << std::hex << press.unshifted << " shift " << press.shift << " numlock "
            << press.numLock;
    }
}

struct KeyColumnsCase {
    const char* what;
    uint32_t unshifted;
    uint32_t shifted;
    bool shift;
    bool numLock;
    int virtualKey;
};

TEST(KeyTranslation, KeysGiveTheirCodeWhateverTheLevelPressed) {
    const KeyColumnsCase cases[] = {
        {"US Shift+5", XK_5, XK_percent, true, false, 53},
        {"US 5", XK_5, XK_percent, false, false, 53},
        {"US Shift+minus", XK_minus, XK_underscore, true, false, 189},
        {"US equal", XK_equal, XK_plus, false, false, 187},
        {"US Shift+period", XK_period, XK_greater, true, false, 190},
        {"US comma", XK_comma, XK_less, false, false, 0},
        {"US Shift+A", XK_a, XK_A, true, false, 0},
        {"French 1 key unshifted", XK_ampersand, XK_1, false, false, 49},
        {"French 0 key with Shift", XK_agrave, XK_0, true, false, 48},
        // The digit wins over the sign, as on Windows, where that key sends the code of 6.
        {"French 6 key unshifted", XK_minus, XK_6, false, false, 54},
        {"French semicolon key", XK_semicolon, XK_period, false, false, 190},
        {"French comma key", XK_comma, XK_question, true, false, 0},
        {"French parenright key", XK_parenright, XK_degree, false, false, 0},
        {"Return with Shift", XK_Return, 0, true, false, 13},
        {"BackSpace", XK_BackSpace, 0, false, false, 8},
        {"Escape", XK_Escape, 0, false, true, 27},
        {"keypad 1, NumLock on", XK_KP_End, XK_KP_1, false, true, 97},
        {"keypad 1, NumLock off", XK_KP_End, XK_KP_1, false, false, 0},
        {"keypad 1, NumLock on, Shift", XK_KP_End, XK_KP_1, true, true, 0},
        {"keypad decimal", XK_KP_Delete, XK_KP_Decimal, false, true, 110},
        {"keypad separator (German)", XK_KP_Delete, XK_KP_Separator, false, true, 110},
        {"keypad comma (French oss)", XK_KP_Delete, XK_comma, false, true, 110},
        {"keypad period, NumLock off", XK_KP_Delete, XK_period, false, false, 0},
        {"keypad plus", XK_KP_Add, 0, true, false, 107},
        {"keypad minus", XK_KP_Subtract, XK_VoidSymbol, false, true, 109},
        {"keypad Enter", XK_KP_Enter, 0, false, false, 13},
    };
    for (const KeyColumnsCase& key : cases) {
        EXPECT_EQ(virtualKeyForKey(key.unshifted, key.shifted, key.shift, key.numLock),
                  key.virtualKey)
            << key.what;
    }
}

struct ClickCase {
    const char* what;
    uint32_t firstTime;
    uint32_t secondTime;
    int dx;
    int dy;
    bool isDouble;
};

TEST(DoubleClick, SecondPressCountsWithinTimeAndDistance) {
    const ClickCase cases[] = {
        {"same spot at once", 1000, 1000, 0, 0, true},
        {"at the time limit", 1000, 1000 + kDoubleClickMs, 0, 0, true},
        {"just too late", 1000, 1001 + kDoubleClickMs, 0, 0, false},
        {"at the distance limit", 1000, 1100, kDoubleClickDistance, -kDoubleClickDistance, true},
        {"too far on x", 1000, 1100, kDoubleClickDistance + 1, 0, false},
        {"too far on y", 1000, 1100, 0, -kDoubleClickDistance - 1, false},
        {"across the timestamp wrap", 0xFFFFFF00u, 0x00000010u, 0, 0, true},
    };
    for (const ClickCase& click : cases) {
        DoubleClickRule rule;
        EXPECT_FALSE(rule.press(click.firstTime, 100, 100)) << click.what;
        EXPECT_EQ(rule.press(click.secondTime, 100 + click.dx, 100 + click.dy), click.isDouble)
            << click.what;
    }
}

TEST(DoubleClick, ThirdQuickPressStartsAPairAgain) {
    DoubleClickRule rule;
    EXPECT_FALSE(rule.press(100, 10, 10));
    EXPECT_TRUE(rule.press(200, 10, 10));
    EXPECT_FALSE(rule.press(300, 10, 10));
    EXPECT_TRUE(rule.press(400, 10, 10));
    rule.reset();
    EXPECT_FALSE(rule.press(450, 10, 10));
}

int coveredPixels(const std::vector<ShapeBand>& bands) {
    int pixels = 0;
    for (const ShapeBand& band : bands) {
        pixels += band.width * band.height;
    }
    return pixels;
}

bool covers(const std::vector<ShapeBand>& bands, int x, int y) {
    for (const ShapeBand& band : bands) {
        if (x >= band.x && x < band.x + band.width && y >= band.y && y < band.y + band.height) {
            return true;
        }
    }
    return false;
}

TEST(RoundedShape, CornersAreCutAndTheRestIsCovered) {
    for (const auto& [width, height] : {std::pair{1200, 740}, std::pair{960, 592}}) {
        const std::vector<ShapeBand> bands = roundedRectBands(width, height);
        // Bands run top to bottom without gaps or overlaps.
        int nextRow = 0;
        for (const ShapeBand& band : bands) {
            EXPECT_EQ(band.y, nextRow);
            EXPECT_EQ(band.x + band.width + band.x, width) << "symmetric at row " << band.y;
            nextRow = band.y + band.height;
        }
        EXPECT_EQ(nextRow, height);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{width - 1, 0},
                                   std::pair{0, height - 1}, std::pair{width - 1, height - 1}}) {
            EXPECT_FALSE(covers(bands, x, y)) << x << "," << y;
        }
        // Edge midpoints and the pixels a corner radius in from each corner stay.
        const int r = kCornerEllipse / 2;
        for (const auto& [x, y] : {std::pair{width / 2, 0}, std::pair{0, height / 2},
                                   std::pair{r, r}, std::pair{width - 1 - r, height - 1 - r}}) {
            EXPECT_TRUE(covers(bands, x, y)) << x << "," << y;
        }
        // Four corners of a 6-unit circle cut roughly (4 - pi) r^2 pixels in all.
        const int cut = width * height - coveredPixels(bands);
        EXPECT_GT(cut, 20);
        EXPECT_LT(cut, 50);
    }
}

TEST(RoundedShape, DegenerateSizes) {
    EXPECT_TRUE(roundedRectBands(0, 740).empty());
    EXPECT_TRUE(roundedRectBands(1200, -1).empty());
    const std::vector<ShapeBand> tiny = roundedRectBands(3, 3);
    int rows = 0;
    for (const ShapeBand& band : tiny) {
        rows += band.height;
    }
    EXPECT_EQ(rows, 3);
}

} // namespace
} // namespace vantor::platform
