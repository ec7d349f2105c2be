/*
 * Runs one band sample by sample, from decoded parameters to gated stereo output. decodeBands goes
 * first in a block, since it supplies the targets, the solo flag for all bands and any engine
 * reset; processBand then takes each sample in order. BandState links the calls: smoothed
 * controls, envelope, SUB SLAM gain and engine memory all carry over from one sample to the next.
 * Both channels share one envelope and one set of gains but have separate engine memory.
 */
#include "dsp/band_chain.h"

#include "dsp/dyn_constants.h"
#include "dsp/engines/engine_stage.h"
#include "model/engine_list.h"
#include "model/parameter_ids.h"
#include "model/parameter_mapping.h"

#include <algorithm>
#include <cmath>

namespace vantor::dsp {

namespace {

constexpr float kAllDriveRange = 1.4f;
constexpr float kDynRange = 2.0f;
constexpr float kWidthRange = 2.0f;
constexpr float kDbToExponent = 0.05f; // dB / 20
constexpr float kActiveMix = 0.001f;

float clampf(float v, float lo, float hi) noexcept {
    return std::min(std::max(v, lo), hi);
}

// Moves a fraction `a` of the remaining distance: from 0 towards 1 with a = 0.01 it gives 0.01,
// then 0.0199.
void smooth(float& s, float target, float a) noexcept {
    s += (target - s) * a;
}

} // namespace

float decodeAllDrive(float parameter) noexcept {
    return (parameter - kBiasCentre) * kAllDriveRange;
}

// An undriven band stays at exactly 0 unless the offset is positive, so a zero or negative ALL
// DRIVE cannot start it. Otherwise the sum is held within 0..1.
float decodeBandDrive(float drive, float allDrive) noexcept {
    const float d = model::clampUnit(drive);
    if (d <= kBypassDrive && allDrive <= 0.0f) {
        return 0.0f;
    }
    return model::clampUnit(d + allDrive);
}

bool usesPreGain(int engine) noexcept {
    return engines::engineRow(engine).preGain;
}
DecodedBands decodeBands(const float* parameters, float allDrive,
                         std::array<BandState, kBands>& bands) noexcept {
    DecodedBands decoded;
    for (int n = 0; n < kBands; ++n) {
        const auto p = [&](int slot) {
            return parameters[model::bandParameter(n, slot)];
        };
        BandTargets& t = decoded.targets[static_cast<std::size_t>(n)];
        t.engine = model::engineIndex(p(model::kSlotTyp), model::kEngineCount);
        t.drive = decodeBandDrive(p(model::kSlotDrv), allDrive);
        t.biasRaw = p(model::kSlotBias);
        t.dyn = (p(model::kSlotDyn) - kBiasCentre) * kDynRange;
        t.mix = model::clampUnit(p(model::kSlotMix));
        // Decibels to linear gain: -20 dB gives 10^-1 = 0.1, 0 dB gives 1.
        t.level = std::pow(10.0f, model::outGainDb(p(model::kSlotLvl)) * kDbToExponent);
        t.width = kWidthRange * model::clampUnit(p(model::kSlotWid));
        t.solo = model::switchOn(p(model::kSlotSolo));
        t.mute = model::switchOn(p(model::kSlotMute));
        decoded.anySolo = decoded.anySolo || t.solo;
        // Judged on the block's targets, not on the smoothed values that may still be gliding
        // towards them.
        decoded.anyActive = decoded.anyActive || (t.drive > kBypassDrive && t.mix > kActiveMix);

        BandState& band = bands[static_cast<std::size_t>(n)];
        // Both channels restart together, so neither feeds the new engine with memory left by the
        // previous one.
        if (band.lastEngine != t.engine) {
            resetEngineState(band.left);
            resetEngineState(band.right);
            band.lastEngine = t.engine;
        }
    }
    return decoded;
}

BandOutput processBand(int n, BandState& band, const BandTargets& target, bool anySolo,
                       const BandCoefficients& k, float xL, float xR, bool hq, bool subMono,
                       float fs) noexcept {
    // Mute wins over solo. The gate is smoothed like the other controls, so a band fades in or out
    // instead of switching abruptly.
    const bool gated = target.mute || (anySolo && !target.solo);
    smooth(band.driveS, target.drive, k.aParam);
    smooth(band.biasS, target.biasRaw, k.aParam);
    smooth(band.mixS, target.mix, k.aParam);
    smooth(band.levelS, target.level, k.aParam);
    smooth(band.widthS, target.width, k.aParam);
    smooth(band.activeS, gated ? 0.0f : 1.0f, k.aParam);

    const float e = (std::fabs(xL) + std::fabs(xR)) * 0.5f;
    // Compares with the old envelope to choose the speed: attack while the level rises, release
    // while it falls.
    band.env += (e - band.env) * (e > band.env ? k.aEnvAttack : k.aEnvRelease);
    const float env = band.env;

    float drive = band.driveS;
    float g = 1.0f;
    float o = 1.0f;
    float m = 1.0f;
    const float dyn = target.dyn;
    // Tests the smoothed drive, so SUB SLAM at or below the bypass limit takes the ordinary DYN
    // path, and slamGain holds its last value meanwhile.
    if (target.engine == model::kSubSlam && band.driveS > kBypassDrive) {
        const float pos = std::max(dyn, 0.0f);
        const float neg = std::max(-dyn, 0.0f);
        // Positive DYN raises the drive with the level, the level's share capped at 1. The
        // threshold, ratio and make-up below use this raised drive, so it has to be computed
        // first.
        drive = model::clampUnit(band.driveS +
                                 pos * std::min(dyn::kEnvScale * env, 1.0f) * dyn::kSlamDynDrive);
        const float threshold = std::max(dyn::kSlamThreshold - dyn::kSlamThresholdDrive * drive -
                                             dyn::kSlamThresholdNeg * neg,
                                         dyn::kSlamMinThreshold);
        float s;
        // The envelope floor keeps the division by `env` away from zero.
        if (env > threshold && env > dyn::kEnvFloor) {
            const float ratio =
                dyn::kSlamRatioDrive * drive + dyn::kSlamRatioBase + dyn::kSlamRatioNeg * neg;
            // Compressed level over actual level, then make-up. With threshold 0.2, ratio 4 and
            // env 0.6, the level becomes 0.4 / 4 + 0.2 = 0.3, a gain of 0.5 before make-up.
            s = ((env - threshold) / ratio + threshold) / env * (dyn::kSlamMakeUp * drive + 1.0f);
        } else {
            s = dyn::kSlamBoost * drive + 1.0f;
        }
        // Attack applies while the gain is falling, release while it recovers.
        band.slamGain += (s - band.slamGain) * (band.slamGain > s ? k.aSlamAttack : k.aSlamRelease);
        g = band.slamGain;
    } else {
        // Positive DYN adds drive, negative DYN compresses; inside the dead zone the drive and g
        // stay as they are.
        if (dyn > dyn::kDeadZone) {
            drive = model::clampUnit(band.driveS +
                                     dyn * std::min(dyn::kEnvScale * env, 1.0f) * dyn::kDrive);
        } else if (dyn < -dyn::kDeadZone) {
            const float amount = -dyn;
            const float threshold = dyn::kThreshold - dyn::kThresholdSpan * amount;
            if (env > threshold && env > dyn::kEnvFloor) {
                // Only part of the excess over the threshold is kept, and dividing by `env` turns
                // that level into a gain. The clamp bounds the result after make-up.
                g = clampf(
                    (1.0f + dyn::kMakeUp * amount) *
                        (((1.0f - dyn::kSlope * amount) * (env - threshold) + threshold) / env),
                    dyn::kMinGain, dyn::kMaxGain);
            }
        }
        if (usesPreGain(target.engine)) {
            // Uses the drive after DYN, so the boost into the engine and its compensation m move
            // together. Band 0 has y = 0, hence o = m = 1.
            const float y = kPreGain[static_cast<std::size_t>(n)] - 1.0f;
            o = 1.0f + y * drive;
            m = 1.0f / (1.0f + dyn::kPreGainCompensation * y * drive);
        }
    }
    band.effectiveDrive = drive;

    // The shared g, o, m and drive keep DYN from shifting the stereo balance at the engine's
    // input; the stage still runs when the mix is 0, so its memory stays current.
    const float wL =
        m * runEngineStage(target.engine, band.left, g * xL * o, drive, band.biasS, hq, fs);
    const float wR =
        m * runEngineStage(target.engine, band.right, g * xR * o, drive, band.biasS, hq, fs);

    // The dry side is the band signal before DYN and pre-gain, so a mix of 0 returns it unchanged.
    const float bL = xL + (wL - xL) * band.mixS;
    const float bR = xR + (wR - xR) * band.mixS;
    const float width = (n == 0 && subMono) ? 0.0f : band.widthS;
    // Width 1 restores bL and bR, 0 gives mono and 2 doubles the difference: 0.6 and 0.2 have mid
    // 0.4 and side 0.2, so width 2 gives 0.8 and 0.
    const float mid = (bL + bR) * 0.5f;
    const float side = (bL - bR) * 0.5f * width;
    const float outL = (mid + side) * band.levelS * band.activeS;
    const float outR = (mid - side) * band.levelS * band.activeS;
    // Taken after level and gate, and only ever raised here, so it holds the maximum until the
    // state is cleared elsewhere.
    band.peak = std::max(band.peak, (std::fabs(outL) + std::fabs(outR)) * 0.5f);
    return {outL, outR};
}

} // namespace vantor::dsp
