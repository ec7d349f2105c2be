#include "dsp/stereo_band_chain.h"

#include "dsp/engine_list.h"
#include "dsp/engine_stage.h"
#include "state/parameter_mapping.h"

#include <algorithm>
#include <cmath>

namespace vantor {

namespace {

// The same constants as the per-channel chain.
constexpr float kDynDeadZone = 0.01f;
constexpr float kEnvFloor = 1e-6f;
constexpr float kEnvScale = 2.5f;
constexpr float kSlamDynDrive = 0.35f;
constexpr float kSlamThreshold = 0.35f;
constexpr float kSlamThresholdDrive = 0.25f;
constexpr float kSlamThresholdNeg = 0.08f;
constexpr float kSlamMinThreshold = 0.04f;
constexpr float kSlamRatioDrive = 6.0f;
constexpr float kSlamRatioBase = 4.0f;
constexpr float kSlamRatioNeg = 6.0f;
constexpr float kSlamMakeUp = 0.55f;
constexpr float kSlamBoost = 0.45f;
constexpr float kDynDrive = 0.45f;
constexpr float kDynThreshold = 0.45f;
constexpr float kDynThresholdSpan = 0.3f;
constexpr float kDynMakeUp = 0.35f;
constexpr float kDynSlope = 0.72f;
constexpr float kDynMinGain = 0.25f;
constexpr float kDynMaxGain = 1.8f;
constexpr float kPreGainCompensation = 0.35f;

void smooth(float& s, float target, float a) noexcept {
    s += (target - s) * a;
}

} // namespace

void processBandRun(int n, BandState& band, StereoEngineCache& cache, const BandTargets& target,
                    bool anySolo, const BandCoefficients& k, const BandRun& run, bool hq,
                    bool subMono, float fs, BandScratch& s) noexcept {
    const bool gated = target.mute || (anySolo && !target.solo);
    const float gate = gated ? 0.0f : 1.0f;
    const float dyn = target.dyn;
    const bool slam = target.engine == kSubSlam;
    const bool preGain = usesPreGain(target.engine);
    const float y = kPreGain[static_cast<std::size_t>(n)] - 1.0f;
    const float pos = std::max(dyn, 0.0f);
    const float neg = std::max(-dyn, 0.0f);
    const float amount = -dyn;
    const float dynThreshold = kDynThreshold - kDynThresholdSpan * amount;

    float env = band.env;
    float slamGain = band.slamGain;
    float drive = band.effectiveDrive;
    for (int i = 0; i < run.count; ++i) {
        smooth(band.driveS, target.drive, k.aParam);
        smooth(band.biasS, target.biasRaw, k.aParam);
        smooth(band.mixS, target.mix, k.aParam);
        smooth(band.levelS, target.level, k.aParam);
        smooth(band.widthS, target.width, k.aParam);
        smooth(band.activeS, gate, k.aParam);

        const float e = (std::fabs(run.xL[i]) + std::fabs(run.xR[i])) * 0.5f;
        env += (e - env) * (e > env ? k.aEnvAttack : k.aEnvRelease);

        drive = band.driveS;
        float g = 1.0f;
        float o = 1.0f;
        float m = 1.0f;
        if (slam && band.driveS > kBypassDrive) {
            drive = clampUnit(band.driveS + pos * std::min(kEnvScale * env, 1.0f) * kSlamDynDrive);
            const float threshold =
                std::max(kSlamThreshold - kSlamThresholdDrive * drive - kSlamThresholdNeg * neg,
                         kSlamMinThreshold);
            float slamTarget;
            if (env > threshold && env > kEnvFloor) {
                const float ratio = kSlamRatioDrive * drive + kSlamRatioBase + kSlamRatioNeg * neg;
                slamTarget =
                    ((env - threshold) / ratio + threshold) / env * (kSlamMakeUp * drive + 1.0f);
            } else {
                slamTarget = kSlamBoost * drive + 1.0f;
            }
            slamGain +=
                (slamTarget - slamGain) * (slamGain > slamTarget ? k.aSlamAttack : k.aSlamRelease);
            g = slamGain;
        } else {
            if (dyn > kDynDeadZone) {
                drive = clampUnit(band.driveS + dyn * std::min(kEnvScale * env, 1.0f) * kDynDrive);
            } else if (dyn < -kDynDeadZone) {
                if (env > dynThreshold && env > kEnvFloor) {
                    g = std::min(std::max((1.0f + kDynMakeUp * amount) *
                                              (((1.0f - kDynSlope * amount) * (env - dynThreshold) +
                                                dynThreshold) /
                                               env),
                                          kDynMinGain),
                                 kDynMaxGain);
                }
            }
            if (preGain) {
                o = 1.0f + y * drive;
                m = 1.0f / (1.0f + kPreGainCompensation * y * drive);
            }
        }
        s.drive[i] = drive;
        s.bias[i] = band.biasS;
        s.mix[i] = band.mixS;
        s.width[i] = band.widthS;
        s.level[i] = band.levelS;
        s.active[i] = band.activeS;
        s.post[i] = m;
        s.inL[i] = g * run.xL[i] * o;
        s.inR[i] = g * run.xR[i] * o;
    }
    band.env = env;
    band.slamGain = slamGain;
    band.effectiveDrive = drive;

    const StageRun stage{s.inL, s.inR, s.drive, s.bias, s.outL, s.outR, run.count};
    runStereoEngineStage(target.engine, band, cache, stage, hq, fs);

    const bool mono = n == 0 && subMono;
    float peak = band.peak;
    for (int i = 0; i < run.count; ++i) {
        const float xL = run.xL[i];
        const float xR = run.xR[i];
        const float wL = s.post[i] * s.outL[i];
        const float wR = s.post[i] * s.outR[i];
        const float bL = xL + (wL - xL) * s.mix[i];
        const float bR = xR + (wR - xR) * s.mix[i];
        const float width = mono ? 0.0f : s.width[i];
        const float mid = (bL + bR) * 0.5f;
        const float side = (bL - bR) * 0.5f * width;
        const float outL = (mid + side) * s.level[i] * s.active[i];
        const float outR = (mid - side) * s.level[i] * s.active[i];
        peak = std::max(peak, (std::fabs(outL) + std::fabs(outR)) * 0.5f);
        run.sumL[i] += outL;
        run.sumR[i] += outR;
    }
    band.peak = peak;
}

} // namespace vantor
