/*
 * Runs one band of a stereo signal through smoothed controls, an envelope-driven dynamics step, an
 * engine stage and an output mix that adds the result into a running sum. A run takes one of three
 * paths, chosen by whether the smoothers have settled and whether dynamics or pre-gain can alter
 * the signal. Each path fills the scratch arrays that the stage and the output pass then read, so
 * the order control, stage, output, peak must hold. Envelope, slam gain, smoother values and peak
 * live in the band state and carry over from run to run.
 */
#include "dsp/stereo_band_chain.h"

#include "dsp/dyn_constants.h"
#include "dsp/engines/engine_stage.h"
#include "dsp/hot_path.h"
#include "model/engine_list.h"
#include "model/parameter_mapping.h"

#include <algorithm>
#include <cmath>

namespace vantor::dsp {

namespace {

void smooth(float& s, float target, float a) noexcept {
    s += (target - s) * a;
}

// A smoother whose next step leaves it unchanged stays unchanged while its target holds: the
// step is the same computation every time.
bool stalled(float s, float target, float a) noexcept {
    // True also when the step is lost in rounding short of the target: with s = 0.5, target
    // 0.50001 and a = 0.001 the step of 1e-8 is under half a float step at 0.5, so s stays there
    // for good.
    return s + (target - s) * a == s;
}

struct ControlInputs {
    const BandTargets& target;
    const BandCoefficients& k;
    float gate;
    bool slam;
    bool preGain;
    float y; // pre-gain of the band minus 1
};

// Smoothing (unless stalled), envelope and DYN for every sample of the run: effective drive,
// stage inputs and the compensation m; with Smooth also the smoothed values per sample.
template <bool Smooth>
void controlPass(BandState& band, const ControlInputs& c, const BandRun& run,
                 BandScratch& s) noexcept {
    const BandTargets& target = c.target;
    const BandCoefficients& k = c.k;
    const float dyn = target.dyn;
    const float pos = std::max(dyn, 0.0f);
    const float neg = std::max(-dyn, 0.0f);
    // Negative for positive DYN, but amount and dynThreshold are read only in the branch below
    // -kDeadZone, where amount is positive.
    const float amount = -dyn;
    const float dynThreshold = dyn::kThreshold - dyn::kThresholdSpan * amount;
    float env = band.env;
    float slamGain = band.slamGain;
    float drive = band.effectiveDrive;
    for (int i = 0; i < run.count; ++i) {
        if constexpr (Smooth) {
            smooth(band.driveS, target.drive, k.aParam);
            smooth(band.biasS, target.biasRaw, k.aParam);
            smooth(band.mixS, target.mix, k.aParam);
            smooth(band.levelS, target.level, k.aParam);
            smooth(band.widthS, target.width, k.aParam);
            smooth(band.activeS, c.gate, k.aParam);
            s.bias[i] = band.biasS;
            s.mix[i] = band.mixS;
            s.width[i] = band.widthS;
            s.level[i] = band.levelS;
            s.active[i] = band.activeS;
        }
        // One level for both channels, so both get the same gain and the stereo balance holds: L =
        // 0.8 and R = -0.4 give 0.6.
        const float e = (std::fabs(run.xL[i]) + std::fabs(run.xR[i])) * 0.5f;
        env += (e - env) * (e > env ? k.aEnvAttack : k.aEnvRelease);

        drive = band.driveS;
        float g = 1.0f;
        float o = 1.0f;
        float m = 1.0f;
        // slamGain advances only in this branch; otherwise it keeps its last value and resumes
        // from there.
        if (c.slam && band.driveS > kBypassDrive) {
            drive = model::clampUnit(band.driveS + pos * std::min(dyn::kEnvScale * env, 1.0f) *
                                                       dyn::kSlamDynDrive);
            const float threshold =
                std::max(dyn::kSlamThreshold - dyn::kSlamThresholdDrive * drive -
                             dyn::kSlamThresholdNeg * neg,
                         dyn::kSlamMinThreshold);
            float slamTarget;
            if (env > threshold && env > dyn::kEnvFloor) {
                const float ratio =
                    dyn::kSlamRatioDrive * drive + dyn::kSlamRatioBase + dyn::kSlamRatioNeg * neg;
                // Gain is the compressed level divided by the actual one, then make-up. With env
                // 0.6, threshold 0.2 and ratio 4, (0.4 / 4 + 0.2) / 0.6 = 0.5. The kEnvFloor test
                // above keeps very small levels out of the division.
                slamTarget = ((env - threshold) / ratio + threshold) / env *
                             (dyn::kSlamMakeUp * drive + 1.0f);
            } else {
                slamTarget = dyn::kSlamBoost * drive + 1.0f;
            }
            // A falling gain uses the attack coefficient, a rising one the release.
            slamGain +=
                (slamTarget - slamGain) * (slamGain > slamTarget ? k.aSlamAttack : k.aSlamRelease);
            g = slamGain;
        } else {
            // Positive DYN raises the drive and leaves g at 1; negative DYN changes g and leaves
            // the drive as smoothed.
            if (dyn > dyn::kDeadZone) {
                drive = model::clampUnit(band.driveS +
                                         dyn * std::min(dyn::kEnvScale * env, 1.0f) * dyn::kDrive);
            } else if (dyn < -dyn::kDeadZone) {
                if (env > dynThreshold && env > dyn::kEnvFloor) {
                    // The quotient is 1 at the threshold and falls above it: with a remaining
                    // slope of 0.5, threshold 0.4 and env 0.8 it is (0.5 * 0.4 + 0.4) / 0.8 =
                    // 0.75.
                    g = std::min(
                        std::max((1.0f + dyn::kMakeUp * amount) *
                                     (((1.0f - dyn::kSlope * amount) * (env - dynThreshold) +
                                       dynThreshold) /
                                      env),
                                 dyn::kMinGain),
                        dyn::kMaxGain);
                }
            }
            if (c.preGain) {
                // o is applied before the stage and m after it, in outputPass; both follow the
                // same per-sample drive.
                o = 1.0f + c.y * drive;
                m = 1.0f / (1.0f + dyn::kPreGainCompensation * c.y * drive);
            }
        }
        s.drive[i] = drive;
        s.post[i] = m;
        s.inL[i] = g * run.xL[i] * o;
        s.inR[i] = g * run.xR[i] * o;
    }
    band.env = env;
    band.slamGain = slamGain;
    band.effectiveDrive = drive;
}

// The envelope alone, for runs where nothing else in the control pass can change.
void envelopePass(BandState& band, const BandCoefficients& k, const BandRun& run) noexcept {
    // Must stay the same computation as in controlPass, or the envelope would depend on which path
    // a run takes.
    float env = band.env;
    for (int i = 0; i < run.count; ++i) {
        const float e = (std::fabs(run.xL[i]) + std::fabs(run.xR[i])) * 0.5f;
        env += (e - env) * (e > env ? k.aEnvAttack : k.aEnvRelease);
    }
    band.env = env;
}

// Each pointer leads either to one value per sample or to a single float in the band state; the
// latter is valid only with Constant, which reads index 0.
struct OutputParams {
    const float* mix;
    const float* width;
    const float* level;
    const float* active;
};

// Mix, width, level and gate, added into the band sum; the outputs stay in s.outL/s.outR for
// the peak. With Constant the smoothed values are the same for the whole run (index 0 only);
// with UnitPost there is no pre-gain compensation (m = 1, and 1 * w = w). Element by element,
// so that the compiler vectorises it.
template <bool Constant, bool UnitPost>
void outputPass(const BandRun& run, BandScratch& s, const OutputParams& q, bool mono) noexcept {
    // __restrict promises that the output, sum and input buffers do not overlap; a caller that
    // shares them breaks the loop.
    float* __restrict outL = s.outL;
    float* __restrict outR = s.outR;
    float* __restrict sumL = run.sumL;
    float* __restrict sumR = run.sumR;
    const float* __restrict xL = run.xL;
    const float* __restrict xR = run.xR;
    const float* __restrict post = s.post;
    for (int i = 0; i < run.count; ++i) {
        const int j = Constant ? 0 : i;
        // s.post is not written on the plain path, so UnitPost must not read it.
        const float wL = UnitPost ? outL[i] : post[i] * outL[i];
        const float wR = UnitPost ? outR[i] : post[i] * outR[i];
        const float bL = xL[i] + (wL - xL[i]) * q.mix[j];
        const float bR = xR[i] + (wR - xR[i]) * q.mix[j];
        const float width = mono ? 0.0f : q.width[j];
        const float mid = (bL + bR) * 0.5f;
        // Width 0 leaves only mid in both channels, width 1 restores bL and bR: for bL = 1 and bR
        // = 0, mid and side are both 0.5.
        const float side = (bL - bR) * 0.5f * width;
        const float oL = (mid + side) * q.level[j] * q.active[j];
        const float oR = (mid - side) * q.level[j] * q.active[j];
        outL[i] = oL;
        outR[i] = oR;
        sumL[i] += oL;
        sumR[i] += oR;
    }
}

} // namespace

VANTOR_HOT_PATH
void processBandRun(int n, BandState& band, StereoEngineCache& cache, const BandTargets& target,
                    bool anySolo, const BandCoefficients& k, const BandRun& run, bool hq,
                    bool subMono, float fs, BandScratch& s) noexcept {
    if (run.count <= 0) {
        return;
    }
    // Mute wins over solo. The gate is only a target for activeS, so a band fades in and out.
    const bool gated = target.mute || (anySolo && !target.solo);
    const ControlInputs c{target,
                          k,
                          gated ? 0.0f : 1.0f,
                          target.engine == model::kSubSlam,
                          usesPreGain(target.engine),
                          kPreGain[static_cast<std::size_t>(n)] - 1.0f};
    // One moving smoother is enough to send the whole run through the per-sample path.
    const bool settled =
        stalled(band.driveS, target.drive, k.aParam) &&
        stalled(band.biasS, target.biasRaw, k.aParam) && stalled(band.mixS, target.mix, k.aParam) &&
        stalled(band.levelS, target.level, k.aParam) &&
        stalled(band.widthS, target.width, k.aParam) && stalled(band.activeS, c.gate, k.aParam);
    // Settled, no DYN and no pre-gain: drive, g, o and m are constant, g = o = m = 1, and the
    // stage sees the band signal itself (1 * x * 1 = x).
    const bool plain = settled && !c.preGain && !(c.slam && band.driveS > kBypassDrive) &&
                       !(target.dyn > dyn::kDeadZone) && !(target.dyn < -dyn::kDeadZone);
    const float* stageL = s.inL;
    const float* stageR = s.inR;
    if (plain) {
        envelopePass(band, k, run);
        // The same value controlPass would leave here when nothing modifies the drive.
        band.effectiveDrive = band.driveS;
        std::fill_n(s.drive, run.count, band.driveS);
        std::fill_n(s.bias, run.count, band.biasS);
        // The stage reads the input buffers directly; they must stay unmodified, since outputPass
        // mixes the dry signal from them afterwards.
        stageL = run.xL;
        stageR = run.xR;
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
        // Without smoothing s.mix, s.width, s.level and s.active are not written in this run, so
        // the values come from the band state.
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
    // outputPass has by now replaced the stage output with the final band signal, so the peak
    // includes mix, width, level and gate.
    band.peak = peakOfMeanMagnitude(s.outL, s.outR, run.count, band.peak);
}

} // namespace vantor::dsp
