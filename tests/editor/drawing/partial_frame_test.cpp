// A frame redrawn only where it changed is the frame drawn whole, byte for byte, after every kind
// of change, at both sizes; and the damage is what changed: nothing for a still frame, the live
// areas for moving audio, everything when an overlay opens or closes.

#include "frame_fixture.h"
#include "model/parameter_ids.h"

#include <cstring>
#include <functional>

namespace vantor::editor::testing {
namespace {

struct Step {
    const char* name;
    std::function<void(EditorScene&, dsp::AnalysisData&)> apply;
};

void moveAudio(dsp::AnalysisData& a, int frame) {
    const float phase = static_cast<float>(frame % 7) / 7.0f;
    for (size_t k = 0; k < dsp::kAnalysisBands; ++k) {
        a.bandMeter[k].store(0.1f + 0.2f * phase * static_cast<float>(k + 1));
        a.bandEffDrive[k].store(0.2f + 0.6f * phase);
    }
    a.outMeterL.store(0.2f + 0.7f * phase);
    a.outMeterR.store(0.8f - 0.5f * phase);
    a.inMeterL.store(0.3f + 0.4f * phase);
    a.matchGainDb.store(-2.0f + 4.0f * phase);
    for (int m = 0; m < dsp::kScopeLength; ++m) {
        a.scopeIn[size_t(m)].store(0.5f * static_cast<float>((m * (frame + 3)) % 11 - 5) / 5.0f);
        a.scopeOut[size_t(m)].store(0.4f * static_cast<float>((m * (frame + 5)) % 7 - 3) / 3.0f);
    }
    a.scopeWriteIndex.store((frame * 37) % dsp::kScopeLength);
}

// In order: each step changes the scene of the one before.
const std::vector<Step>& steps() {
    static const std::vector<Step> table = {
        {"audio moves",
         [](EditorScene&, dsp::AnalysisData& a) {
             moveAudio(a, 1);
         }},
        {"nothing changes",
         [](EditorScene&, dsp::AnalysisData&) {
         }},
        {"audio moves again",
         [](EditorScene&, dsp::AnalysisData& a) {
             moveAudio(a, 2);
         }},
        {"knob turned",
         [](EditorScene& s, dsp::AnalysisData&) {
             s.parameters[model::bandParameter(2, model::kSlotDrv)] = 0.91f;
         }},
        {"knob hovered and dragged",
         [](EditorScene& s, dsp::AnalysisData& a) {
             s.interaction.hover = {PressKind::Knob, 5};
             s.interaction.dragKnob = 5;
             moveAudio(a, 3);
         }},
        {"hover leaves for a header button",
         [](EditorScene& s, dsp::AnalysisData&) {
             s.interaction.dragKnob = -1;
             s.interaction.hover = {PressKind::ParameterToggle, model::kMatch};
         }},
        {"crossover dragged",
         [](EditorScene& s, dsp::AnalysisData& a) {
             s.parameters[model::kXOver1] = 0.35f;
             s.interaction.dragCrossover = 0;
             moveAudio(a, 4);
         }},
        {"band selected",
         [](EditorScene& s, dsp::AnalysisData&) {
             s.selectedBand = 3;
         }},
        {"sub mono locks a strip",
         [](EditorScene& s, dsp::AnalysisData&) {
             s.parameters[model::kSubMono] = 1.0f;
         }},
        {"value typed",
         [](EditorScene& s, dsp::AnalysisData&) {
             s.valueEntry.target = model::kOutput;
             s.valueEntry.text = "-3";
         }},
        {"audio under the typed value",
         [](EditorScene&, dsp::AnalysisData& a) {
             moveAudio(a, 5);
         }},
        {"value entry closes",
         [](EditorScene& s, dsp::AnalysisData&) {
             s.valueEntry.target = -1;
             s.valueEntry.text.clear();
         }},
        {"engine menu opens",
         [](EditorScene& s, dsp::AnalysisData&) {
             s.interaction.engineMenu.open = true;
             s.interaction.engineMenu.band = 2;
         }},
        {"engine menu hovered over moving audio",
         [](EditorScene& s, dsp::AnalysisData& a) {
             s.interaction.engineMenu.hoverItem = 4;
             moveAudio(a, 6);
         }},
        {"engine menu closes",
         [](EditorScene& s, dsp::AnalysisData&) {
             s.interaction.engineMenu = {};
         }},
        {"browser opens",
         [](EditorScene& s, dsp::AnalysisData&) {
             s.browser.open = true;
         }},
        {"audio under the browser",
         [](EditorScene&, dsp::AnalysisData& a) {
             moveAudio(a, 7);
         }},
        {"browser closes",
         [](EditorScene& s, dsp::AnalysisData&) {
             s.browser.open = false;
         }},
        {"shield trips",
         [](EditorScene& s, dsp::AnalysisData&) {
             s.shieldTripped = true;
         }},
        {"shield reset",
         [](EditorScene& s, dsp::AnalysisData&) {
             s.shieldTripped = false;
         }},
    };
    return table;
}

class PartialFrameTest : public FrameTest, public ::testing::WithParamInterface<bool> {
protected:
    int width() const { return GetParam() ? 960 : kEditorUnitsWidth; }
    int height() const { return GetParam() ? 592 : kEditorUnitsHeight; }

    // The same scene composed whole, on surfaces of its own.
    ::testing::AssertionResult sameAsWholeFrame(const std::string& name) {
        whole.ledger.forget();
        if (!composeFrame(whole, scene, width(), height())) {
            return ::testing::AssertionFailure() << "no whole frame";
        }
        const platform::Surface& a = surfaces.frameBuffer;
        const platform::Surface& b = whole.frameBuffer;
        for (int y = 0; y < height(); ++y) {
            const auto* rowA = reinterpret_cast<const uint8_t*>(a.pixels()) + y * a.stride();
            const auto* rowB = reinterpret_cast<const uint8_t*>(b.pixels()) + y * b.stride();
            if (std::memcmp(rowA, rowB, static_cast<size_t>(width()) * 4) != 0) {
                int x = 0;
                while (a.pixel(x, y) == b.pixel(x, y)) {
                    ++x;
                }
                return ::testing::AssertionFailure()
                       << name << ": pixel (" << x << ", " << y << ") is " << hex(a.pixel(x, y))
                       << ", drawn whole " << hex(b.pixel(x, y)) << "; frame: " << savePng(name);
            }
        }
        return ::testing::AssertionSuccess();
    }

    EditorSurfaces whole;
};

TEST_P(PartialFrameTest, EveryStepEqualsTheFrameDrawnWhole) {
    scene.currentProgram = 5;
    scene.parameters = programs[5].values;
    moveAudio(analysis, 0);
    compose(width(), height());
    EXPECT_TRUE(surfaces.damage.wholeFrame()) << "the first frame is drawn whole";
    for (const Step& step : steps()) {
        step.apply(scene, analysis);
        compose(width(), height());
        EXPECT_TRUE(sameAsWholeFrame(step.name));
    }
}

INSTANTIATE_TEST_SUITE_P(BothSizes, PartialFrameTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& sizeCase) {
                             return sizeCase.param ? "Compact" : "Full";
                         });

TEST_F(FrameTest, DamageIsWhatChanged) {
    compose();
    ASSERT_TRUE(surfaces.damage.wholeFrame());
    compose();
    EXPECT_TRUE(surfaces.damage.empty()) << "a still frame changes nothing";

    moveAudio(analysis, 1);
    compose();
    const long frame = long{kEditorUnitsWidth} * kEditorUnitsHeight;
    EXPECT_FALSE(surfaces.damage.empty());
    // The live areas, with the pixels their edges half-cover, come to about a quarter of it.
    EXPECT_LT(surfaces.damage.pixelCount(), frame / 3) << "moving audio touches the live areas";
    // The spectrum's plot is among them; the header is not.
    bool plotDamaged = false;
    for (const platform::PixelRect& r : surfaces.damage.rects()) {
        plotDamaged =
            plotDamaged || (r.x <= 40 && r.x + r.w >= 850 && r.y <= 100 && r.y + r.h >= 260);
        EXPECT_GT(r.y, 46) << "the header did not change";
    }
    EXPECT_TRUE(plotDamaged);

    scene.browser.open = true;
    compose();
    EXPECT_TRUE(surfaces.damage.wholeFrame()) << "an overlay opening repaints everything";
    scene.browser.open = false;
    compose();
    EXPECT_TRUE(surfaces.damage.wholeFrame()) << "and so does its closing";

    compose(960, 592);
    EXPECT_TRUE(surfaces.damage.wholeFrame()) << "a new size starts over";
}

} // namespace
} // namespace vantor::editor::testing
