// The editor's paint budget without a display: a live frame (static copy plus dynamic content)
// within 2 ms, the static layer within 20 ms; live frames where only the audio moves or a knob is
// dragged, at full and compact size; a knob body render and the spectrum analysis on their own;
// and each part of the live frame alone, drawn directly, to see where a frame's time goes.

#include "editor/band_strips.h"
#include "editor/editor_paint.h"
#include "editor/header_panel.h"
#include "editor/knob_drawing.h"
#include "editor/knob_layer.h"
#include "editor/layout.h"
#include "editor/master_console.h"
#include "editor/preset_browser_view.h"
#include "editor/spectrum_analysis.h"
#include "editor/spectrum_panel.h"
#include "editor/transfer_panel.h"
#include "state/factory_presets.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>

namespace {

using namespace vantor;
using namespace vantor::editor;

constexpr int kWidth = kEditorUnitsWidth;
constexpr int kHeight = kEditorUnitsHeight;

// A busy frame: program 5 with music-like rings and lively meters.
struct BusyScene {
    std::vector<state::FactoryPreset> programs = state::buildProgramTable();
    dsp::AnalysisData analysis;
    EditorScene scene;

    BusyScene() {
        for (int m = 0; m < dsp::kScopeLength; ++m) {
            const double t = m / 44100.0;
            const double v = 0.5 * std::sin(2 * std::numbers::pi * 1000 * t) +
                             0.2 * std::sin(2 * std::numbers::pi * 150 * t);
            analysis.scopeIn[size_t(m)].store(static_cast<float>(v));
            analysis.scopeOut[size_t(m)].store(static_cast<float>(std::tanh(2 * v)));
        }
        for (size_t k = 0; k < dsp::kAnalysisBands; ++k) {
            analysis.bandMeter[k].store(0.3f + 0.15f * static_cast<float>(k));
            analysis.bandEffDrive[k].store(0.5f);
        }
        analysis.outMeterL.store(0.5f);
        analysis.outMeterR.store(0.7f);
        analysis.inMeterL.store(0.4f);
        scene.programs = &programs;
        scene.analysis = &analysis;
        scene.currentProgram = 5;
        scene.parameters = programs[5].values;
    }
};

void BM_DynamicFrame(benchmark::State& state) {
    BusyScene busy;
    busy.scene.browser.open = state.range(0) != 0;
    EditorSurfaces surfaces;
    composeFrame(surfaces, busy.scene, kWidth, kHeight); // static layer and knob bodies
    for (auto _ : state) {
        composeFrame(surfaces, busy.scene, kWidth, kHeight);
        benchmark::DoNotOptimize(surfaces.frameBuffer.pixels());
    }
}
BENCHMARK(BM_DynamicFrame)->ArgName("browser")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What changes from one frame to the next: only the audio (meters, rings, effective drives), or
// the audio and one knob under drag, whose value and text change every frame.
enum LiveChange : int { kAudioOnly, kKnobDrag };

void moveAudio(dsp::AnalysisData& analysis, int frame) {
    const float phase = static_cast<float>(frame % 40) / 40.0f;
    for (size_t k = 0; k < dsp::kAnalysisBands; ++k) {
        analysis.bandMeter[k].store(0.2f + 0.6f * phase * static_cast<float>(k + 1) / 4.0f);
        analysis.bandEffDrive[k].store(0.3f + 0.5f * phase);
    }
    analysis.outMeterL.store(0.3f + 0.6f * phase);
    analysis.outMeterR.store(0.9f - 0.6f * phase);
    analysis.inMeterL.store(0.2f + 0.5f * phase);
    analysis.matchGainDb.store(-3.0f + 6.0f * phase);
    analysis.scopeWriteIndex.store((frame * 37) % dsp::kScopeLength);
}

void BM_LiveFrame(benchmark::State& state) {
    const LiveChange change = static_cast<LiveChange>(state.range(0));
    const bool compact = state.range(1) != 0;
    const int width = compact ? static_cast<int>(kWidth * kCompactScale) : kWidth;
    const int height = compact ? static_cast<int>(kHeight * kCompactScale) : kHeight;
    BusyScene busy;
    constexpr int kDraggedKnob = 7; // band 1's BIAS
    const size_t draggedParameter = static_cast<size_t>(knobTable()[kDraggedKnob].param);
    if (change == kKnobDrag) {
        busy.scene.interaction.dragKnob = kDraggedKnob;
    }
    EditorSurfaces surfaces;
    composeFrame(surfaces, busy.scene, width, height);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        moveAudio(busy.analysis, frame);
        if (change == kKnobDrag) {
            busy.scene.parameters[draggedParameter] = static_cast<float>(frame % 200) / 200.0f;
        }
        composeFrame(surfaces, busy.scene, width, height);
        benchmark::DoNotOptimize(surfaces.frameBuffer.pixels());
    }
}
BENCHMARK(BM_LiveFrame)
    ->ArgNames({"drag", "compact"})
    ->ArgsProduct({{kAudioOnly, kKnobDrag}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_StaticLayer(benchmark::State& state) {
    platform::Surface layer;
    layer.create(kWidth, kHeight);
    platform::TextCache text;
    for (auto _ : state) {
        platform::Canvas canvas(layer, text);
        drawStaticContent(canvas);
        benchmark::DoNotOptimize(layer.pixels());
    }
}
BENCHMARK(BM_StaticLayer)->Unit(benchmark::kMillisecond);

void BM_KnobBodyRender(benchmark::State& state) {
    for (auto _ : state) {
        platform::Surface body;
        renderKnobBody(22, body);
        benchmark::DoNotOptimize(body.pixels());
    }
}
BENCHMARK(BM_KnobBodyRender)->Unit(benchmark::kMicrosecond);

void BM_SpectrumAnalysis(benchmark::State& state) {
    BusyScene busy;
    for (auto _ : state) {
        benchmark::DoNotOptimize(analyseSpectrum(busy.analysis, 44100.0f));
    }
}
BENCHMARK(BM_SpectrumAnalysis)->Unit(benchmark::kMicrosecond);

// One part of the live frame at a time, drawn over a copy of the static layer: directly, as on a
// frame where all of it changed, or through its retained images, as on a frame where none did.
enum Part : int { kHeader, kSpectrum, kTransfer, kStrips, kKnobs, kConsole, kBrowser, kCopyOnly };

void BM_DynamicPart(benchmark::State& state) {
    BusyScene busy;
    busy.scene.browser.open = true;
    EditorSurfaces surfaces;
    composeFrame(surfaces, busy.scene, kWidth, kHeight);
    const Part part = static_cast<Part>(state.range(0));
    const bool retained = state.range(1) != 0;
    RetainedElements unused;
    for (auto _ : state) {
        surfaces.frameBuffer.copyFrom(surfaces.staticLayer);
        platform::Canvas canvas(surfaces.frameBuffer, surfaces.text);
        ElementPainter directPainter(canvas, unused);
        ElementPainter retainedPainter(canvas, surfaces.elements, surfaces.text, UnitMapping{});
        ElementPainter& painter = retained ? retainedPainter : directPainter;
        switch (part) {
        case kHeader:
            drawHeaderControls(painter, busy.scene);
            break;
        case kSpectrum:
            drawSpectrumDisplay(painter, busy.scene);
            drawBandTabs(painter, busy.scene);
            break;
        case kTransfer:
            drawTransferPanel(painter, busy.scene);
            break;
        case kStrips:
            drawBandStrips(painter, busy.scene);
            break;
        case kKnobs:
            drawKnobLayer(painter, busy.scene, surfaces.knobBodies);
            break;
        case kConsole:
            drawMasterConsole(painter, busy.scene);
            break;
        case kBrowser:
            drawPresetBrowser(painter, busy.scene);
            break;
        case kCopyOnly:
            break;
        }
        benchmark::DoNotOptimize(surfaces.frameBuffer.pixels());
    }
}
BENCHMARK(BM_DynamicPart)
    ->ArgNames({"part", "retained"})
    ->ArgsProduct({benchmark::CreateDenseRange(kHeader, kCopyOnly, 1), {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
