/*
 * Runs one engine over a run of samples with left and right in the two lanes of a FloatPair. A run
 * with no drive above the bypass threshold is copied straight through; otherwise withKernel turns
 * the engine index into a kernel type, and runPaired loads both channel states into lanes, walks
 * the samples and writes the lanes back. Coefficients carry over from one call to the next in the
 * cache, so its keys are compared before use: engine and rate first, then tone, then drive, each
 * level clearing those below it.
 */
#include "dsp/engines/stereo_engine_stage.h"

#include "dsp/engines/engine_stage.h"
#include "dsp/simd/hot_path.h"

#include <algorithm>

namespace vantor::dsp {

namespace {

using engines::EngineLanes;

template <class K>
void runPaired(int engine, BandState& band, StereoEngineCache& cache, const StageRun& run, bool hq,
               float fs) noexcept {
    constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
    const bool doubled = hq && runsDoubleRate(engine);
    const float fsE = doubled ? 2.0f * fs : fs;
    // The keys speak for one kernel at one rate. Switching hq on at 48000 Hz moves fsE to 96000
    // for an engine that runs at double rate, so the tone and drive keys are dropped and the
    // coefficients built again.
    if (cache.keyEngine != engine || cache.keyRate != fsE) {
        cache.keyEngine = engine;
        cache.keyRate = fsE;
        cache.keyBias = kUnset;
        cache.keyDrive = kUnset;
        cache.keyPairBias = kUnset;
    }
    engines::CoefficientsOf<K>& c = cache.of<K>();
    EngineState* channels[2] = {&band.left, &band.right};
    EngineLanes<FloatPair> s = engines::loadLanes<FloatPair>(channels, K::kTanhMemory);
    for (int i = 0; i < run.count; ++i) {
        const float d = run.drive[i];
        const FloatPair x = FloatPair::of(run.xL[i], run.xR[i]);
        if (d <= kBypassDrive) {
            engines::stageBypass(s, x);
            run.yL[i] = run.xL[i];
            run.yR[i] = run.xR[i];
            continue;
        }
        const float t = run.bias[i];
        if (t != cache.keyBias) {
            K::setTone(c, {t, fs, fsE});
            cache.keyBias = t;
            // setDrive has to follow setTone, so a new tone calls for the drive part again even
            // when the drive held still.
            cache.keyDrive = kUnset;
        }
        if constexpr (engines::kEvaluatesTwice<K, FloatPair>) {
            // At the host rate two samples of the same tone are evaluated at once: with the same
            // coefficients when the drive holds, with a drive each when DYN moves it.
            const float next = i + 1 < run.count ? run.drive[i + 1] : kBypassDrive;
            // The last sample of a run has no partner: next then equals kBypassDrive, and the test
            // fails before bias[i + 1] is read past the end.
            if (!doubled && next > kBypassDrive && run.bias[i + 1] == t) {
                const Twice<FloatPair> both{x, FloatPair::of(run.xL[i + 1], run.xR[i + 1])};
                Twice<FloatPair> y;
                if (next == d) {
                    if (d != cache.keyDrive) {
                        K::setDrive(c, d);
                        cache.keyDrive = d;
                    }
                    y = engines::stageEvaluateTwo<K>(s, c, both);
                } else {
                    engines::CoefficientsOf<K, Twice<float>>& pair = cache.pairOf<K>();
                    if (t != cache.keyPairBias) {
                        K::setTone(pair, {t, fs, fsE});
                        cache.keyPairBias = t;
                    }
                    // No key guards this call because the two drives differ here. c and keyDrive
                    // stay untouched, so they remain valid for a later sample with a steady drive.
                    K::setDrive(pair, Twice<float>{d, next});
                    y = engines::stageEvaluateTwo<K>(s, pair, both);
                }
                run.yL[i] = y.first.left();
                run.yR[i] = y.first.right();
                run.yL[i + 1] = y.second.left();
                run.yR[i + 1] = y.second.right();
                ++i;
                continue;
            }
        }
        if (d != cache.keyDrive) {
            K::setDrive(c, d);
            cache.keyDrive = d;
        }
        const FloatPair y = engines::stageEvaluate<K>(s, c, x, doubled);
        run.yL[i] = y.left();
        run.yR[i] = y.right();
    }
    engines::storeLanes(s);
}

} // namespace

VANTOR_HOT_PATH
void runStereoEngineStage(int engine, BandState& band, StereoEngineCache& cache,
                          const StageRun& run, bool hq, float fs) noexcept {
    // A run without drive passes its input; only the bypass bookkeeping remains.
    const bool bypassed =
        std::all_of(run.drive, run.drive + run.count, [](float d) { return d <= kBypassDrive; });
    // all_of is true for an empty range, so the count check keeps count - 1 from indexing below
    // zero.
    if (bypassed && run.count > 0) {
        std::copy_n(run.xL, run.count, run.yL);
        std::copy_n(run.xR, run.count, run.yR);
        band.left.adaaX1 = 0.0;
        band.right.adaaX1 = 0.0;
        band.left.prevIn = run.xL[run.count - 1];
        band.right.prevIn = run.xR[run.count - 1];
        return;
    }
    engines::withKernel(engine, [&](auto kernel) {
        runPaired<decltype(kernel)>(engine, band, cache, run, hq, fs);
    });
}

} // namespace vantor::dsp
