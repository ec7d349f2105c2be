// The display scale: how the setting and the desktop choose it, the sizes the host is told
// (effEditGetRect, audioMasterSizeWindow) and what window pixels mean for hit tests and drags at
// 1, 1.5 and 2, on an in-process instance without a window.
#include "editor/display_scale.h"
#include "editor/editor_host.h"
#include "editor/scale_menu.h"
#include "home/restored_variable.h"
#include "logic_fixture.h"
#include "plugin/dispatcher.h"

#include <filesystem>
#include <fstream>

namespace vantor::test {
namespace {

using editor::kDisplayScaleChoices;

struct SettingCase {
    const char* text;
    std::optional<float> scale;
};

TEST(DisplayScaleSetting, NumbersAreClampedToTheRangeAndAnythingElseIsIgnored) {
    const SettingCase cases[] = {
        {"1", 1.0f},
        {"1.5", 1.5f},
        {"2", 2.0f},
        {"1.25", 1.25f},
        {"3", 3.0f},
        {"0.75", 0.75f},
        {"4", 3.0f},
        {"0.2", 0.75f},
        {"-2", 0.75f},
        {"", std::nullopt},
        {"big", std::nullopt},
        {"150%", std::nullopt},
        {"1.5x", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const SettingCase& c : cases) {
        EXPECT_EQ(editor::scaleFromSetting(c.text), c.scale) << '"' << c.text << '"';
    }
}

struct DesktopCase {
    update::WorkArea work;
    int dpi;
    float scale;
};

TEST(DisplayScaleDesktop, DpiInQuarterStepsFittedToTheWorkAreaNeverBelowOne) {
    const update::WorkArea uhd{0, 0, 3840, 2112};
    const update::WorkArea fullHd{0, 0, 1920, 1048};
    const DesktopCase cases[] = {
        {uhd, 96, 1.0f},
        {uhd, 100, 1.0f},
        {uhd, 120, 1.25f},
        {uhd, 144, 1.5f},
        {uhd, 192, 2.0f},
        {uhd, 288, 2.5f},
        {fullHd, 96, 1.0f},
        {fullHd, 144, 1.25f},
        {fullHd, 192, 1.25f},           // 2400 x 1480 would not fit: the largest step that does
        {{0, 0, 1024, 700}, 192, 1.0f}, // a small screen keeps the editor's old size
        {{0, 0, 7680, 4272}, 480, 3.0f},
    };
    for (const DesktopCase& c : cases) {
        EXPECT_EQ(editor::scaleForDesktop(c.work, c.dpi), c.scale)
            << c.work.width << " x " << c.work.height << " at " << c.dpi << " dpi";
    }
}

// At s = 1 the unit mapping is the plain scale it has always been; at a whole s the square of
// a unit covers whole pixels.
TEST(DisplayScaleMapping, UnitSquaresCoverWholePixelsAtWholeScales) {
    EXPECT_EQ(editor::unitMapping(1200, 740, 1.0f), (editor::UnitMapping{1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(editor::unitMapping(960, 592, 1.0f), (editor::UnitMapping{0.8f, 0.8f, 0.0f}));
    for (const float s : {2.0f, 3.0f}) {
        const editor::UnitMapping m =
            editor::unitMapping(editor::scaledPixels(s, 1200), editor::scaledPixels(s, 740), s);
        // Unit 10's square, [9.5, 10.5], in pixels with centres on whole numbers.
        const float from = 9.5f * m.scaleX + m.offset;
        const float to = 10.5f * m.scaleX + m.offset;
        EXPECT_FLOAT_EQ(from, 10 * s - 0.5f) << s;
        EXPECT_FLOAT_EQ(to - from, s) << s;
    }
}

class DisplayScale : public EditorLogicTest {
protected:
    void writeSetting(const std::string& text) {
        const std::filesystem::path folder = configHome.path() / "VantorAudio";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "settings.ini") << "[Editor]\nScale=" << text << "\n";
    }
    vst2::ERect askRect() {
        vst2::ERect* rect = nullptr;
        EXPECT_EQ(dispatchRequest(*instance, vst2::effEditGetRect, 0, 0, &rect, 0), 1);
        return rect != nullptr ? *rect : vst2::ERect{};
    }
    // The window sizes reported to the host since forget(), width and height each.
    static std::vector<std::pair<intptr_t, intptr_t>> sizeReports() {
        std::vector<std::pair<intptr_t, intptr_t>> sizes;
        for (const HostCall& call : hostCalls()) {
            if (call.opcode == vst2::audioMasterSizeWindow) {
                sizes.emplace_back(call.index, call.value);
            }
        }
        return sizes;
    }
    // A window event at window pixels, as the window delivers it.
    void event(platform::WindowEventKind kind, int x, int y) {
        platform::WindowEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        editor::handleWindowEvent(instance->editor(), e, 1000);
    }
    // The first pixel of the unit at `units`.
    static int pixels(float s, float units) { return static_cast<int>(std::ceil(s * units)); }
};

struct SizeCase {
    float scale;
    int16_t fullWidth, fullHeight, compactWidth, compactHeight;
};
constexpr SizeCase kSizes[] = {
    {1.0f, 1200, 740, 960, 592},
    {1.5f, 1800, 1110, 1440, 888},
    {2.0f, 2400, 1480, 1920, 1184},
};

TEST_F(DisplayScale, TheFirstSizeRequestSettlesTheScaleAndTheSizeDotTellsTheHostAtThatScale) {
    for (const SizeCase& c : kSizes) {
        instance = std::make_unique<Vst2Instance>(&recordingHost);
        writeSetting(std::to_string(c.scale));
        const vst2::ERect full = askRect();
        EXPECT_EQ(full.top, 0);
        EXPECT_EQ(full.left, 0);
        EXPECT_EQ(full.right, c.fullWidth) << c.scale;
        EXPECT_EQ(full.bottom, c.fullHeight) << c.scale;
        // Settled once: a later change of the file does not move an editor the host has sized.
        writeSetting("3");
        EXPECT_EQ(askRect().right, c.fullWidth);

        forget();
        editor::toggleCompact(instance->editor());
        using Size = std::pair<intptr_t, intptr_t>;
        EXPECT_EQ(sizeReports(), std::vector<Size>({{c.compactWidth, c.compactHeight}})) << c.scale;
        EXPECT_EQ(askRect().right, c.compactWidth);
        EXPECT_EQ(askRect().bottom, c.compactHeight);
    }
}

TEST_F(DisplayScale, AnUnreadableSettingLeavesTheChoiceToTheDesktop) {
    // Without a display the desktop says nothing: 96 dpi on a 1920 x 1080 screen.
    RestoredVariable display{"DISPLAY"};
    ::unsetenv("DISPLAY");
    writeSetting("large");
    EXPECT_EQ(askRect().right, 1200);
    EXPECT_EQ(askRect().bottom, 740);
}

TEST_F(DisplayScale, TheScaleMenuOnTheSizeDotRescalesBothSizesAndTellsTheHost) {
    writeSetting("1");
    askRect();
    editor::EditorWindow& e = instance->editor();
    const int dotX = static_cast<int>(editor::kHeaderDotCentres[editor::kSizeDot]);
    const int dotY = static_cast<int>(editor::kHeaderDotY);
    forget();
    editor::rightPress(e, dotX, dotY);
    ASSERT_TRUE(e.interaction.scaleMenu.open);
    EXPECT_TRUE(automation().empty()); // the dot resets nothing
    EXPECT_TRUE(e.repaintPending);
    forget();
    const editor::IntRect twoHundred = editor::scaleMenuItemRect(3);
    pressCentre(twoHundred);
    EXPECT_FALSE(e.interaction.scaleMenu.open);
    EXPECT_EQ(e.displayScale, 2.0f);
    using Size = std::pair<intptr_t, intptr_t>;
    EXPECT_EQ(sizeReports(), std::vector<Size>({{2400, 1480}}));
    EXPECT_EQ(askRect().right, 2400);

    // The next editor of this instance keeps the choice; compact follows it.
    editor::closeEditor(e);
    editor::toggleCompact(e);
    EXPECT_EQ(askRect().right, 1920);
    EXPECT_EQ(askRect().bottom, 1184);

    // A press beside the rows only dismisses the menu.
    editor::rightPress(e, dotX, dotY);
    forget();
    editor::leftPress(e, 600, 600);
    EXPECT_FALSE(e.interaction.scaleMenu.open);
    EXPECT_TRUE(sizeReports().empty());
    EXPECT_EQ(e.displayScale, 2.0f);
}

// Hit tests work on units: a knob's hit circle (29 units) is 29 s pixels wide on screen.
TEST_F(DisplayScale, HitTestsAtEachScaleUseUnitsSoTolerancesGrowWithTheScale) {
    const float cx = editor::knobTable()[0].cx;
    const float cy = editor::knobTable()[0].cy;
    for (const float s : {1.0f, 1.5f, 2.0f}) {
        editor::setDisplayScale(instance->editor(), s);
        EXPECT_EQ(editor::editorPixelWidth(instance->editor()), editor::scaledPixels(s, 1200));
        const struct {
            float unitsRight;
            bool hits;
        } probes[] = {{0, true}, {29, true}, {30, false}};
        for (const auto& probe : probes) {
            event(platform::WindowEventKind::LeftPress, pixels(s, cx + probe.unitsRight),
                  pixels(s, cy));
            EXPECT_EQ(instance->editor().interaction.dragKnob >= 0, probe.hits)
                << "s " << s << ", " << probe.unitsRight << " units right";
            event(platform::WindowEventKind::LeftRelease, 0, 0);
        }
    }
}

// Drags count units, not pixels: a drag of N pixels at s moves the value as N / s pixels do at
// 1, so the hand travels as far as the knob is drawn larger. A full sweep is 160 units.
TEST_F(DisplayScale, KnobDragsMoveByUnitsSoTheSameSweepLooksTheSameAtEveryScale) {
    const int parameter = editor::knobTable()[0].param;
    const float cx = editor::knobTable()[0].cx;
    const float cy = editor::knobTable()[0].cy;
    for (const float s : {1.0f, 1.5f, 2.0f}) {
        editor::setDisplayScale(instance->editor(), s);
        instance->setParameter(parameter, 0.0f);
        const int startX = pixels(s, cx);
        const int startY = pixels(s, cy);
        event(platform::WindowEventKind::LeftPress, startX, startY);
        const int upPixels = static_cast<int>(60 * s); // 60 units
        event(platform::WindowEventKind::PointerMove, startX, startY - upPixels);
        EXPECT_NEAR(value(parameter), 60 * 0.00625f, 1e-5f) << "s " << s;
        event(platform::WindowEventKind::LeftRelease, startX, startY - upPixels);
    }
}

} // namespace
} // namespace vantor::test
