#pragma once
// The DYN law of the band chain: how a band's level envelope moves its effective drive and its
// pre-engine gain, plus the band-dependent pre-gain that some engines get. Written once over the
// lane type; the per-block settings are scalars, the smoothed drive, the envelope and the SUB
// SLAM gain are lanes.
//
// Positive DYN makes the drive follow transients; negative DYN compresses the level; SUB SLAM
// has its own compressor whose gain glides with separate attack and release.

#include "dsp/blocks/one_pole.h"
#include "dsp/engines/engine_stage.h"
#include "dsp/simd/lane.h"

#include <algorithm>

namespace vantor::dsp {

namespace dyn {

inline constexpr float kDeadZone = 0.01f; // |dyn| at or below this changes nothing
inline constexpr float kEnvFloor = 1e-6f;
// Envelope that counts as full level for the drive follower (2.5 * env reaches 1).
inline constexpr float kEnvScale = 2.5f;

// SUB SLAM compressor.
inline constexpr float kSlamDynDrive = 0.35f;
inline constexpr float kSlamThreshold = 0.35f;
inline constexpr float kSlamThresholdDrive = 0.25f;
inline constexpr float kSlamThresholdNeg = 0.08f;
inline constexpr float kSlamMinThreshold = 0.04f;
inline constexpr float kSlamRatioDrive = 6.0f;
inline constexpr float kSlamRatioBase = 4.0f;
inline constexpr float kSlamRatioNeg = 6.0f;
inline constexpr float kSlamMakeUp = 0.55f;
inline constexpr float kSlamBoost = 0.45f;

// Generic DYN: positive follows transients with the drive, negative compresses the level.
inline constexpr float kDrive = 0.45f;
inline constexpr float kThreshold = 0.45f;
inline constexpr float kThresholdSpan = 0.3f;
inline constexpr float kMakeUp = 0.35f;
inline constexpr float kSlope = 0.72f;
inline constexpr float kMinGain = 0.25f;
inline constexpr float kMaxGain = 1.8f;

inline constexpr float kPreGainCompensation = 0.35f;

} // namespace dyn

// What DYN decides for one block; the same in every lane.
struct DynSettings {
    float dyn = 0.0f;         // -1..+1
    bool slam = false;        // the band runs SUB SLAM
    bool preGain = false;     // the engine gets the band's pre-gain
    float preGainRest = 0.0f; // the band's pre-gain minus 1
    float slamAttack = 0.01f; // SUB SLAM gain falling
    float slamRelease = 0.001f;
};

// Per sample: effective drive, pre-engine gain g, pre-gain o and its compensation m after the
// engine. The stage input is g * x * o and the stage output is scaled by m.
template <typename Lane> struct DynOutput {
    Lane drive;
    Lane g;
    Lane o;
    Lane m;
};

// What a caller may know of the generic law for a whole run before it starts: that DYN is
// positive or within the dead zone (Positive), and whether the engine takes the pre-gain. With
// the branches decided at compile time a loop over the run has none left per sample.
template <bool Positive, bool PreGain> struct DynKnown {
    static constexpr bool kDecided = true;
    static constexpr bool kPositive = Positive;
    static constexpr bool kPreGain = PreGain;
};
struct DynUndecided {
    static constexpr bool kDecided = false;
    static constexpr bool kPositive = false;
    static constexpr bool kPreGain = false;
};

namespace dynDetail {

template <typename Lane, typename Known = DynUndecided>
DynOutput<Lane> generic(const DynSettings& s, Lane driveS, Lane env) noexcept {
    const Lane one = lane<Lane>(1.0);
    Lane drive = driveS;
    Lane g = one;
    if (Known::kDecided ? Known::kPositive : s.dyn > dyn::kDeadZone) {
        drive = clampTo(driveS + lane<Lane>(s.dyn) * minOf(lane<Lane>(dyn::kEnvScale) * env, one) *
                                     lane<Lane>(dyn::kDrive),
                        lane<Lane>(0.0), one);
    } else if (!Known::kDecided && s.dyn < -dyn::kDeadZone) {
        const float amount = -s.dyn;
        const Lane threshold = lane<Lane>(dyn::kThreshold - dyn::kThresholdSpan * amount);
        const auto above = (env > threshold) & (env > lane<Lane>(dyn::kEnvFloor));
        if (anyOf(above)) {
            const Lane compressed =
                lane<Lane>(1.0f + dyn::kMakeUp * amount) *
                ((lane<Lane>(1.0f - dyn::kSlope * amount) * (env - threshold) + threshold) / env);
            g = select(above,
                       clampTo(compressed, lane<Lane>(dyn::kMinGain), lane<Lane>(dyn::kMaxGain)),
                       one);
        }
    }
    Lane o = one;
    Lane m = one;
    if (Known::kDecided ? Known::kPreGain : s.preGain) {
        const Lane y = lane<Lane>(s.preGainRest);
        o = one + y * drive;
        m = one / (one + lane<Lane>(dyn::kPreGainCompensation) * y * drive);
    }
    return {drive, g, o, m};
}

// SUB SLAM's drive and compressor gain; advances slamGain.
template <typename Lane>
DynOutput<Lane> slam(const DynSettings& s, Lane driveS, Lane env, Lane& slamGain) noexcept {
    const Lane one = lane<Lane>(1.0);
    const float pos = std::max(s.dyn, 0.0f);
    const float neg = std::max(-s.dyn, 0.0f);
    const Lane drive =
        clampTo(driveS + lane<Lane>(pos) * minOf(lane<Lane>(dyn::kEnvScale) * env, one) *
                             lane<Lane>(dyn::kSlamDynDrive),
                lane<Lane>(0.0), one);
    const Lane threshold =
        maxOf(lane<Lane>(dyn::kSlamThreshold) - lane<Lane>(dyn::kSlamThresholdDrive) * drive -
                  lane<Lane>(dyn::kSlamThresholdNeg * neg),
              lane<Lane>(dyn::kSlamMinThreshold));
    const auto above = (env > threshold) & (env > lane<Lane>(dyn::kEnvFloor));
    Lane target = lane<Lane>(dyn::kSlamBoost) * drive + one;
    if (anyOf(above)) {
        const Lane ratio = lane<Lane>(dyn::kSlamRatioDrive) * drive +
                           lane<Lane>(dyn::kSlamRatioBase) + lane<Lane>(dyn::kSlamRatioNeg * neg);
        const Lane compressed = ((env - threshold) / ratio + threshold) / env *
                                (lane<Lane>(dyn::kSlamMakeUp) * drive + one);
        target = select(above, compressed, target);
    }
    // The gain falls with the attack and recovers with the release.
    slamGain = onePoleStep(slamGain, target, lane<Lane>(s.slamRelease), lane<Lane>(s.slamAttack));
    return {drive, slamGain, one, one};
}

} // namespace dynDetail

// One sample of DYN. SUB SLAM's compressor runs only while its smoothed drive engages the engine;
// below that (and for every other engine) the generic law applies.
template <typename Lane>
DynOutput<Lane> applyDyn(const DynSettings& s, Lane driveS, Lane env, Lane& slamGain) noexcept {
    if (s.slam) {
        const auto engaged = driveS > lane<Lane>(kBypassDrive);
        if (allOf(engaged)) {
            return dynDetail::slam(s, driveS, env, slamGain);
        }
        if (anyOf(engaged)) {
            Lane held = slamGain;
            const DynOutput<Lane> a = dynDetail::slam(s, driveS, env, held);
            const DynOutput<Lane> b = dynDetail::generic(s, driveS, env);
            slamGain = select(engaged, held, slamGain);
            return {select(engaged, a.drive, b.drive), select(engaged, a.g, b.g),
                    select(engaged, a.o, b.o), select(engaged, a.m, b.m)};
        }
    }
    return dynDetail::generic(s, driveS, env);
}

// The generic law (no SUB SLAM) with its case known for the run; the caller has checked that
// the settings are those Known says (positive DYN or none, negative DYN excluded).
template <typename Known, typename Lane>
DynOutput<Lane> applyKnownDyn(const DynSettings& s, Lane driveS, Lane env) noexcept {
    return dynDetail::generic<Lane, Known>(s, driveS, env);
}

} // namespace vantor::dsp
