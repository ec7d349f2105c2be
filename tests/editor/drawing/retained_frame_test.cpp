// Frames composed with retained element images look like frames drawn directly: after every kind
// of change an element can see, at both window sizes, and across a change of size.

#include "editor/layout.h"
#include "frame_fixture.h"
#include "model/parameter_ids.h"
#include "state/program_navigation.h"

#include <functional>

namespace vantor::editor::testing {
namespace {

// An image blended over the frame instead of its shapes one by one rounds differently by a level
// or two; anything more is a misplaced, stale or cut element.
constexpr int kBlendTolerance = 2;

struct Change {
    const char* name;
    std::function<void(EditorScene&, std::vector<state::FactoryPreset>&)> apply;
};

const std::vector<Change>& changes() {
    static const std::vector<Change> table = {
        {"nothing",
         [](EditorScene&, std::vector<state::FactoryPreset>&) {
         }},
        {"knob value",
         [](EditorScene& s, std::vector<state::FactoryPreset>&) {
             s.parameters[model::bandParameter(1, model::kSlotBias)] = 0.83f;
         }},
        {"knob dragged and hovered",
         [](EditorScene& s, std::vector<state::FactoryPreset>&) {
             s.interaction.dragKnob = 3;
             s.interaction.hover = {PressKind::Knob, 3};
         }},
        {"typed value target",
         [](EditorScene& s, std::vector<state::FactoryPreset>&) {
             s.valueEntry.target = model::kOutput;
         }},
        {"crossover moved and hovered",
         [](EditorScene& s, std::vector<state::FactoryPreset>&) {
             s.parameters[model::kXOver2] = 0.2f;
             s.interaction.hover = {PressKind::CrossoverHandle, 1};
         }},
        {"crossover dragged",
         [](EditorScene& s, std::vector<state::FactoryPreset>&) {
             s.interaction.dragCrossover = 2;
         }},
        {"band selected",
         [](EditorScene& s, std::vector<state::FactoryPreset>&) {
             s.selectedBand = 2;
         }},
        {"engine, solo and mute",
         [](EditorScene& s, std::vector<state::FactoryPreset>&) {
             s.parameters[model::bandParameter(3, model::kSlotTyp)] = 0.5f;
             s.parameters[model::bandParameter(2, model::kSlotSolo)] = 1.0f;
             s.parameters[model::bandParameter(0, model::kSlotMute)] = 1.0f;
         }},
        {"header switches, hover and vault",
         [](EditorScene& s, std::vector<state::FactoryPreset>&) {
             s.parameters[model::kMatch] = 1.0f;
             s.parameters[model::kOversmp] = 1.0f;
             s.parameters[model::kSubMono] = 1.0f;
             s.parameters[model::kBusClip] = 1.0f;
             s.interaction.hover = {PressKind::ParameterToggle, model::kBusClip};
             s.restoreAvailable = true;
             s.bypassed = true;
         }},
        {"header dot hovered",
         [](EditorScene& s, std::vector<state::FactoryPreset>&) {
             s.interaction.hover = {PressKind::HeaderDot, kPowerDot};
             s.bypassed = true;
         }},
        {"program renamed by the host",
         [](EditorScene&, std::vector<state::FactoryPreset>& p) {
             p[5].name = "RENAMED BY HOST";
         }},
        {"update found",
         [](EditorScene& s, std::vector<state::FactoryPreset>&) {
             s.updateState = update::UpdateState::UpdateAvailable;
         }},
        {"browser open",
         [](EditorScene& s, std::vector<state::FactoryPreset>&) {
             s.browser.open = true;
         }},
        {"browser row hovered in another category",
         [](EditorScene& s, std::vector<state::FactoryPreset>&) {
             s.browser.open = true;
             s.browser.category = 3;
             s.browser.hoverRow = state::browserProgramAtRow(*s.programs, 3, 2);
         }},
        {"engine menu open",
         [](EditorScene& s, std::vector<state::FactoryPreset>&) {
             s.interaction.engineMenu.open = true;
             s.interaction.engineMenu.band = 1;
         }},
        {"shield tripped",
         [](EditorScene& s, std::vector<state::FactoryPreset>&) {
             s.shieldTripped = true;
         }},
    };
    return table;
}

class RetainedFrameTest : public FrameTest, public ::testing::WithParamInterface<bool> {
protected:
    RetainedFrameTest() {
        scene.currentProgram = 5;
        scene.parameters = programs[5].values;
        for (int k = 0; k < model::kBandCount; ++k) {
            setBandMeter(k, 0.3f + 0.15f * static_cast<float>(k));
            analysis.bandEffDrive[size_t(k)].store(0.5f);
        }
        analysis.outMeterL.store(0.5f);
        analysis.outMeterR.store(0.7f);
        for (int m = 0; m < dsp::kScopeLength; ++m) {
            analysis.scopeIn[size_t(m)].store(0.4f * ((m % 9) - 4) / 4.0f);
            analysis.scopeOut[size_t(m)].store(0.6f * ((m % 5) - 2) / 2.0f);
        }
    }

    int width() const { return GetParam() ? kCompactWidth : kEditorUnitsWidth; }
    int height() const { return GetParam() ? kCompactHeight : kEditorUnitsHeight; }

    // The frame as drawn without retained images, over the same static layer.
    platform::Surface directFrame() {
        platform::Surface frame;
        EXPECT_TRUE(frame.create(width(), height()));
        frame.copyFrom(surfaces.staticLayer);
        platform::Canvas canvas(frame, surfaces.text);
        canvas.setScale(static_cast<float>(width()) / kEditorUnitsWidth,
                        static_cast<float>(height()) / kEditorUnitsHeight);
        drawDynamicContent(canvas, scene, surfaces.knobBodies);
        return frame;
    }

    // The largest channel difference from the direct frame, and where.
    ::testing::AssertionResult looksDrawnDirectly(const std::string& name) {
        const platform::Surface direct = directFrame();
        int worst = 0;
        int worstX = 0;
        int worstY = 0;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                const int d = colourDistance(pixel(x, y), direct.pixel(x, y));
                if (d > worst) {
                    worst = d;
                    worstX = x;
                    worstY = y;
                }
            }
        }
        if (worst <= kBlendTolerance) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << name << ": pixel (" << worstX << ", " << worstY << ") is "
               << hex(pixel(worstX, worstY)) << ", drawn directly "
               << hex(direct.pixel(worstX, worstY)) << "; frame: " << savePng(name);
    }

    static constexpr int kCompactWidth = 960;
    static constexpr int kCompactHeight = 592;
};

TEST_P(RetainedFrameTest, EveryChangeShowsAsIfDrawnDirectly) {
    const EditorScene before = scene;
    for (const Change& change : changes()) {
        // Images of the scene before, then the change, then back: a stale image shows either way.
        compose(width(), height());
        change.apply(scene, programs);
        compose(width(), height());
        EXPECT_TRUE(looksDrawnDirectly(std::string(change.name) + "_after"));
        scene = before;
        programs = state::buildProgramTable();
        compose(width(), height());
        EXPECT_TRUE(looksDrawnDirectly(std::string(change.name) + "_back"));
    }
}

TEST_P(RetainedFrameTest, ProgramRenamedUnderTheOpenBrowserShowsAtOnce) {
    // Only the name changes, so only the name can tell the browser's image is stale.
    scene.browser.open = true;
    scene.browser.category = programs[5].category;
    compose(width(), height());
    programs[5].name = "RENAMED IN THE LIST";
    compose(width(), height());
    EXPECT_TRUE(looksDrawnDirectly("renamed_in_browser"));
}

TEST_P(RetainedFrameTest, ImagesFollowAChangeOfWindowSize) {
    // Composed first at the other size, so every image held was drawn at the wrong scale.
    const bool compact = GetParam();
    compose(compact ? kEditorUnitsWidth : kCompactWidth,
            compact ? kEditorUnitsHeight : kCompactHeight);
    compose(width(), height());
    EXPECT_TRUE(looksDrawnDirectly("resized"));
}

INSTANTIATE_TEST_SUITE_P(BothSizes, RetainedFrameTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& sizeCase) {
                             return sizeCase.param ? "Compact" : "Full";
                         });

TEST_F(FrameTest, RetainedImagesAreAFixedSetDroppedWithTheSurfaces) {
    compose();
    const int held = surfaces.elements.heldCount();
    EXPECT_GT(held, 0);
    // A long knob drag redraws one image over and over; the set does not grow.
    scene.interaction.dragKnob = 0;
    for (int step = 0; step <= 50; ++step) {
        setParameter(knobTable().front().param, static_cast<float>(step) / 50.0f);
        compose();
    }
    EXPECT_EQ(surfaces.elements.heldCount(), held);
    surfaces.release();
    EXPECT_EQ(surfaces.elements.heldCount(), 0);
}

} // namespace
} // namespace vantor::editor::testing
