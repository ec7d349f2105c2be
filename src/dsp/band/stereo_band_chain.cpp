#include "dsp/band/stereo_band_chain.h"

#include "dsp/blocks/dyn_law.h"
#include "dsp/blocks/envelope_follower.h"
#include "dsp/blocks/one_pole.h"
#include "dsp/engines/engine_stage.h"
#include "dsp/simd/hot_path.h"
#include "model/engine_list.h"
#include "model/parameter_mapping.h"

#include <algorithm>
#include <cmath>

namespace vantor::dsp {

namespace {

struct ControlInputs {
    const BandTargets& target;
    const BandCoefficients& k;
    float gate;
    DynSettings dyn;
};

float bandLevel(float xL, float xR) noexcept {
    return (std::fabs(xL) + std::fabs(xR)) * 0.5f;
}

// Smoothing (unless stalled) and DYN for every sample of the run: effective drive,
// stage inputs and the compensation m; with Smooth also the smoothed values per sample.
template <bool Smooth>
void controlPass(BandState& band, const ControlInputs& c, const BandRun& run,
                 BandScratch& s) noexcept {
    const BandTargets& target = c.target;
    const BandCoefficients& k = c.k;
    float slamGain = band.slamGain;
    float drive = band.effectiveDrive;
    for (int i = 0; i < run.count; ++i) {
        if constexpr (Smooth) {
            smoothToward(band.driveS, target.drive, k.aParam);
            smoothToward(band.biasS, target.biasRaw, k.aParam);
            smoothToward(band.mixS, target.mix, k.aParam);
            smoothToward(band.levelS, target.level, k.aParam);
            smoothToward(band.widthS, target.width, k.aParam);
            smoothToward(band.activeS, c.gate, k.aParam);
            s.bias[i] = band.biasS;
            s.mix[i] = band.mixS;
            s.width[i] = band.widthS;
            s.level[i] = band.levelS;
            s.active[i] = band.activeS;
        }
        const DynOutput<float> d = applyDyn(c.dyn, band.driveS, run.env[i], slamGain);
        drive = d.drive;
        s.drive[i] = d.drive;
        s.post[i] = d.m;
        s.inL[i] = d.g * run.xL[i] * d.o;
        s.inR[i] = d.g * run.xR[i] * d.o;
    }
    band.slamGain = slamGain;
    band.effectiveDrive = drive;
}

// The DYN law over a run from the recorded envelope (SUB SLAM, which carries its gain from
// sample to sample, excluded). With Known decided the loop has no branch and is vectorised.
template <typename Known>
void dynPass(const DynSettings& dyn, float driveS, const BandRun& run, BandScratch& s) noexcept {
    const float* __restrict xL = run.xL;
    const float* __restrict xR = run.xR;
    const float* __restrict env = run.env;
    float* __restrict drive = s.drive;
    float* __restrict post = s.post;
    float* __restrict inL = s.inL;
    float* __restrict inR = s.inR;
    for (int i = 0; i < run.count; ++i) {
        const DynOutput<float> d = applyKnownDyn<Known>(dyn, driveS, env[i]);
        drive[i] = d.drive;
        post[i] = d.m;
        inL[i] = d.g * xL[i] * d.o;
        inR[i] = d.g * xR[i] * d.o;
    }
}

// The control pass of a settled run without SUB SLAM: only the envelope carries from one sample
// to the next, and it has been followed already, so the DYN law runs over the whole run, with its
// case decided once for the run. The same values as controlPass<false>.
void settledControlPass(BandState& band, const ControlInputs& c, const BandRun& run,
                        BandScratch& s) noexcept {
    const DynSettings& dyn = c.dyn;
    const float driveS = band.driveS;
    if (dyn.dyn < -dyn::kDeadZone) {
        dynPass<DynUndecided>(dyn, driveS, run, s);
    } else if (dyn.dyn > dyn::kDeadZone) {
        if (dyn.preGain) {
            dynPass<DynKnown<true, true>>(dyn, driveS, run, s);
        } else {
            dynPass<DynKnown<true, false>>(dyn, driveS, run, s);
        }
    } else if (dyn.preGain) {
        dynPass<DynKnown<false, true>>(dyn, driveS, run, s);
    } else {
        dynPass<DynKnown<false, false>>(dyn, driveS, run, s);
    }
    band.effectiveDrive = s.drive[run.count - 1];
}

struct OutputParams {
    const float* mix;
    const float* width;
    const float* level;
    const float* active;
};

// Mix, width, level and gate, added into the band sum; the outputs stay in s.outL/s.outR for
// the peak. With Constant the smoothed values are the same for the whole run (index 0 only);
// with UnitPost there is no pre-gain compensation (m = 1, and 1 * w = w). Element by element,
// without a branch or a load that depends on a condition, and with every value read through a
// pointer that no store can reach, so that the compiler vectorises it.
template <bool Constant, bool UnitPost>
void outputPass(const BandRun& run, BandScratch& s, const OutputParams& q, bool mono) noexcept {
    float* __restrict outL = s.outL;
    float* __restrict outR = s.outR;
    float* __restrict sumL = run.sumL;
    float* __restrict sumR = run.sumR;
    const float* __restrict xL = run.xL;
    const float* __restrict xR = run.xR;
    const float* __restrict post = s.post;
    const float* __restrict mixAt = q.mix;
    const float* __restrict widthAt = q.width;
    const float* __restrict levelAt = q.level;
    const float* __restrict activeAt = q.active;
    const float mix0 = mixAt[0];
    const float width0 = mono ? 0.0f : widthAt[0];
    const float level0 = levelAt[0];
    const float active0 = activeAt[0];
    for (int i = 0; i < run.count; ++i) {
        const float mix = Constant ? mix0 : mixAt[i];
        const float width = Constant ? width0 : select(mono, 0.0f, widthAt[i]);
        const float level = Constant ? level0 : levelAt[i];
        const float active = Constant ? active0 : activeAt[i];
        const float wL = UnitPost ? outL[i] : post[i] * outL[i];
        const float wR = UnitPost ? outR[i] : post[i] * outR[i];
        const float bL = xL[i] + (wL - xL[i]) * mix;
        const float bR = xR[i] + (wR - xR[i]) * mix;
        const float mid = (bL + bR) * 0.5f;
        const float side = (bL - bR) * 0.5f * width;
        const float oL = (mid + side) * level * active;
        const float oR = (mid - side) * level * active;
        outL[i] = oL;
        outR[i] = oR;
        sumL[i] += oL;
        sumR[i] += oR;
    }
}

} // namespace

VANTOR_HOT_PATH
void followBandEnvelopes(std::array<BandState, kBands>& bands,
                         const std::array<const float*, kBands>& xL,
                         const std::array<const float*, kBands>& xR, int count,
                         const BandCoefficients& k, float (&env)[kBands][kChunkFrames]) noexcept {
    float e[kBands];
    for (int n = 0; n < kBands; ++n) {
        e[n] = bands[static_cast<std::size_t>(n)].env;
    }
    for (int i = 0; i < count; ++i) {
        for (int n = 0; n < kBands; ++n) {
            const auto b = static_cast<std::size_t>(n);
            e[n] = followEnvelope(e[n], bandLevel(xL[b][i], xR[b][i]), k.aEnvAttack, k.aEnvRelease);
            env[n][i] = e[n];
        }
    }
    for (int n = 0; n < kBands; ++n) {
        bands[static_cast<std::size_t>(n)].env = e[n];
    }
}

VANTOR_HOT_PATH
void processBandRun(int n, BandState& band, StereoEngineCache& cache, const BandTargets& target,
                    bool anySolo, const BandCoefficients& k, const BandRun& run, bool hq,
                    bool subMono, float fs, BandScratch& s) noexcept {
    if (run.count <= 0) {
        return;
    }
    const bool gated = target.mute || (anySolo && !target.solo);
    const ControlInputs c{target, k, gated ? 0.0f : 1.0f, dynSettings(n, target, k)};
    const bool settled = onePoleStalled(band.driveS, target.drive, k.aParam) &&
                         onePoleStalled(band.biasS, target.biasRaw, k.aParam) &&
                         onePoleStalled(band.mixS, target.mix, k.aParam) &&
                         onePoleStalled(band.levelS, target.level, k.aParam) &&
                         onePoleStalled(band.widthS, target.width, k.aParam) &&
                         onePoleStalled(band.activeS, c.gate, k.aParam);
    // Settled, no DYN and no pre-gain: drive, g, o and m are constant, g = o = m = 1, and the
    // stage sees the band signal itself (1 * x * 1 = x).
    const bool plain = settled && !c.dyn.preGain && !(c.dyn.slam && band.driveS > kBypassDrive) &&
                       !(target.dyn > dyn::kDeadZone) && !(target.dyn < -dyn::kDeadZone);
    const float* stageL = s.inL;
    const float* stageR = s.inR;
    if (plain) {
        band.effectiveDrive = band.driveS;
        std::fill_n(s.drive, run.count, band.driveS);
        std::fill_n(s.bias, run.count, band.biasS);
        stageL = run.xL;
        stageR = run.xR;
    } else if (settled && !c.dyn.slam) {
        settledControlPass(band, c, run, s);
        std::fill_n(s.bias, run.count, band.biasS);
    } else if (settled) {
        controlPass<false>(band, c, run, s);
        std::fill_n(s.bias, run.count, band.biasS);
    } else {
        controlPass<true>(band, c, run, s);
    }

    const StageRun stage{stageL, stageR, s.drive, s.bias, s.outL, s.outR, run.count};
    runStereoEngineStage(target.engine, band, cache, stage, hq, fs);

    const bool mono = n == 0 && subMono;
    if (settled) {
        const OutputParams q{&band.mixS, &band.widthS, &band.levelS, &band.activeS};
        if (plain) {
            outputPass<true, true>(run, s, q, mono);
        } else {
            outputPass<true, false>(run, s, q, mono);
        }
    } else {
        const OutputParams q{s.mix, s.width, s.level, s.active};
        outputPass<false, false>(run, s, q, mono);
    }
    band.peak = peakOfMeanMagnitude(s.outL, s.outR, run.count, band.peak);
}

} // namespace vantor::dsp
