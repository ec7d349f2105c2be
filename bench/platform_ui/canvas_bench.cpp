// The cost of the editor's texts and images per frame. A frame draws about 110 texts at 40 frames
// a second and has under 2 ms in all, so a cached text must cost a few microseconds at most.
#include "platform/canvas.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using vantor::platform::Brush;
using vantor::platform::Canvas;
using vantor::platform::FontSpec;
using vantor::platform::Surface;
using vantor::platform::TextAlign;
using vantor::platform::TextCache;
using vantor::platform::TextFormat;
using vantor::platform::TextTrim;

constexpr int kTextsPerFrame = 110;

struct FrameText {
    std::string text;
    FontSpec font;
    float x, y, w, h;
    TextFormat format;
};

// A frame's worth of label, value and button texts in the sizes and formats the editor uses.
std::vector<FrameText> frameTexts(int variant) {
    const char* labels[] = {"DRIVE", "BIAS", "DYN", "MIX", "LEVEL", "WIDTH", "X1", "ALL DRIVE"};
    const TextFormat centred{TextAlign::Centre, TextAlign::Centre};
    const TextFormat button{TextAlign::Centre, TextAlign::Centre, TextTrim::EllipsisCharacter,
                            true};
    const TextFormat leftLine{TextAlign::Near, TextAlign::Centre, TextTrim::EllipsisCharacter,
                              true};
    std::vector<FrameText> texts;
    for (int i = 0; i < kTextsPerFrame; ++i) {
        const float x = static_cast<float>(40 + (i % 10) * 110);
        const float y = static_cast<float>(80 + (i / 10) * 60);
        // Appending (not operator+ on a literal) sidesteps a false -Wrestrict of GCC 12.
        const auto withSuffix = [variant](std::string text) {
            if (variant >= 0) {
                text += ' ';
                text += std::to_string(variant);
            }
            return text;
        };
        switch (i % 4) {
        case 0:
            texts.push_back(
                {withSuffix(labels[i % 8]), {"Segoe UI", 9.0f, true}, x, y, 0, 0, centred});
            break;
        case 1:
            texts.push_back(
                {withSuffix(std::to_string(i) + ".5 dB"), {"Segoe UI", 9.5f}, x, y, 0, 0, centred});
            break;
        case 2:
            texts.push_back({withSuffix("WARM TAPE"), {"Segoe UI", 9.2f}, x, y, 90, 22, button});
            break;
        default:
            texts.push_back({withSuffix("12 808 Club Translator"),
                             {"Segoe UI", 10.5f},
                             x,
                             y,
                             100,
                             20,
                             leftLine});
            break;
        }
    }
    return texts;
}

void drawAll(Canvas& canvas, const std::vector<FrameText>& texts) {
    for (const FrameText& t : texts) {
        canvas.drawText(t.text, t.font, t.x, t.y, t.w, t.h, t.format, Brush::solid(0xFFF2F0F4));
    }
}

void textFrame(benchmark::State& state, float scale, bool cached) {
    Surface surface;
    surface.create(static_cast<int>(1200 * scale), static_cast<int>(740 * scale));
    TextCache cache;
    const std::vector<FrameText> steady = frameTexts(-1);
    {
        Canvas warm(surface, cache);
        drawAll(warm, steady);
    }
    int variant = 0;
    for (auto _ : state) {
        if (cached) {
            Canvas canvas(surface, cache);
            canvas.setScale(scale, scale);
            drawAll(canvas, steady);
        } else {
            // New texts every frame: every draw lays its text out anew.
            state.PauseTiming();
            const std::vector<FrameText> fresh = frameTexts(variant++);
            state.ResumeTiming();
            Canvas canvas(surface, cache);
            canvas.setScale(scale, scale);
            drawAll(canvas, fresh);
        }
        benchmark::DoNotOptimize(surface.pixels());
    }
    state.SetItemsProcessed(state.iterations() * kTextsPerFrame);
}

void BM_TextFrameCached(benchmark::State& state) {
    textFrame(state, 1.0f, true);
}
void BM_TextFrameCachedCompact(benchmark::State& state) {
    textFrame(state, 0.8f, true);
}
void BM_TextFrameUncached(benchmark::State& state) {
    textFrame(state, 1.0f, false);
}
BENCHMARK(BM_TextFrameCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextFrameCachedCompact)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextFrameUncached)->Unit(benchmark::kMicrosecond);

// 28 knob bodies of 56 units drawn at the compact scale: the per-frame image work.
void BM_KnobBodiesCompact(benchmark::State& state) {
    Surface body;
    body.create(56, 56);
    TextCache cache;
    {
        Canvas canvas(body, cache);
        canvas.fillEllipse(4, 4, 48, 48, Brush::linear(4, 4, 0xFF242C3A, 52, 52, 0xFF0B0E15));
    }
    Surface frame;
    frame.create(960, 592);
    for (auto _ : state) {
        Canvas canvas(frame, cache);
        canvas.setScale(0.8f, 0.8f);
        for (int i = 0; i < 28; ++i) {
            canvas.drawSurface(body, 30.0f + 40.0f * i, 300.0f, 56, 56);
        }
        benchmark::DoNotOptimize(frame.pixels());
    }
    state.SetItemsProcessed(state.iterations() * 28);
}
BENCHMARK(BM_KnobBodiesCompact)->Unit(benchmark::kMicrosecond);

// The one-off reduction of a body rendered at four times its size.
void BM_KnobBodyReduction(benchmark::State& state) {
    Surface large;
    large.create(224, 224);
    TextCache cache;
    {
        Canvas canvas(large, cache);
        canvas.fillEllipse(16, 16, 192, 192, Brush::solid(0xFF070A10));
    }
    Surface body;
    body.create(56, 56);
    for (auto _ : state) {
        Canvas canvas(body, cache);
        canvas.drawSurface(large, 0, 0, 56, 56);
        benchmark::DoNotOptimize(body.pixels());
    }
}
BENCHMARK(BM_KnobBodyReduction)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
