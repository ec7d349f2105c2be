#pragma once
// The constants of the sixteen engines and of the engine stage around them: their one home.

namespace vantor::dsp::engines {

inline constexpr float kTwoOverPi = 0.63661975f;

namespace stage {
// Drive at or below this bypasses the engine: the stage returns its input unchanged.
inline constexpr float kBypassDrive = 0.001f;
// Bias parameter to bias term: (bias - 0.5) * 0.42.
inline constexpr float kBiasCentre = 0.5f;
inline constexpr float kBiasRange = 0.42f;
inline constexpr float kDriveGainSpan = 10.5f;
// Per host sample, not rate-dependent (about 5 Hz at 48 kHz).
inline constexpr double kDcBlockerPole = 0.9993;
} // namespace stage

// Below this input step an antiderivative quotient is replaced by the curve at the midpoint.
inline constexpr double kAdaaEpsilon = 1e-5;

namespace svf {
inline constexpr double kMaxCutoffRatio = 0.42; // of the evaluation rate
inline constexpr double kMinCutoff = 60.0;
inline constexpr double kMinQ = 0.55;
inline constexpr double kLowPassBandMix = 0.18;
inline constexpr double kBandPassGain = 0.75;
inline constexpr double kBandPassDriveGain = 0.45;
} // namespace svf

namespace tape {
inline constexpr float kGain = 7.5f;
inline constexpr float kNormDrive = 2.4f;
inline constexpr float kNormFloor = 0.65f; // keeps the normalisation from boosting more than 1/0.65
} // namespace tape

namespace triode {
inline constexpr float kPositiveGain = 1.15f;
inline constexpr float kNegativeKnee = 0.55f;
inline constexpr float kGain = 8.5f;
inline constexpr float kOutput = 0.92f;
} // namespace triode

namespace clip {
inline constexpr float kBiasScale = 0.7f;
inline constexpr double kGain = 13.5;
} // namespace clip

namespace diode {
inline constexpr float kPositiveGain = 2.1f;
inline constexpr float kNegativeGain = 1.45f;
inline constexpr float kNegativeLevel = 0.86f;
inline constexpr float kGain = 11.0f;
} // namespace diode

namespace fold {
inline constexpr double kBiasScale = 0.65;
inline constexpr double kGain = 3.0;
inline constexpr double kMaxInput = 4.5;
inline constexpr double kFoldDrive = 6.8;
inline constexpr double kFoldBase = 1.4;
inline constexpr double kBodyLevel = 0.3;
inline constexpr double kBodyGain = 0.8;
inline constexpr double kFoldLevel = 0.8;
} // namespace fold

namespace rectify {
inline constexpr float kAbsGain = 1.2f;
inline constexpr float kLinearLeak = 0.25f;
inline constexpr float kOutput = 0.9f;
inline constexpr float kBlendDrive = 0.75f;
inline constexpr float kBlendBase = 0.25f;
} // namespace rectify

namespace crush {
inline constexpr float kMinRate = 8000.0f;
inline constexpr float kRateFloor = 1200.0f; // hold rate at full drive, before rate scaling
inline constexpr float kRateDrive = 0.92f;
inline constexpr float kMinStep = 0.02f;
inline constexpr float kMaxBits = 15.0f;
inline constexpr float kBitsDrive = 13.5f;
inline constexpr float kMinBits = 2.0f;
inline constexpr float kBiasScale = 0.35f;
inline constexpr float kGain = 2.2f;
inline constexpr float kMaxLevel = 1.2f;
inline constexpr float kSmoothing = 0.55f;
inline constexpr float kOutput = 0.9f;
} // namespace crush

namespace slam {
inline constexpr float kBend = 0.16f;
inline constexpr float kGain = 9.5f;
inline constexpr float kGainBase = 1.2f;
inline constexpr float kBiasScale = 0.35f;
inline constexpr float kMakeUp = 0.14f;
} // namespace slam

namespace creamy {
inline constexpr float kToneMin = 0.05f;
inline constexpr float kToneMax = 0.95f;
inline constexpr float kGain = 6.5f;
inline constexpr double kCutoffBase = 320.0;
inline constexpr double kCutoffSpan = 32.0;
inline constexpr double kQDrive = 4.2;
inline constexpr double kQBase = 1.25;
inline constexpr double kFeedbackDrive = 1.5;
inline constexpr float kOutGain = 0.8f;
inline constexpr float kOutBase = 1.15f;
inline constexpr float kOutput = 0.92f;
} // namespace creamy

// The laws of an envelope-swept resonant filter (ACID SCREAM, RESO GRIND).
struct SweptFilterLaws {
    float attack, release;                          // the envelope of |x|
    double sweepTone, sweepEnv, sweepMin, sweepMax; // sweep = tone part + envelope part, limited
    double cutoffBase, cutoffSpan;                  // cutoff = base * span^sweep
    float qDrive, qBase;                            // Q = qDrive * drive + qBase
    float feedbackDrive, feedbackBase;              // the shaped feedback's gain
};

namespace acid {
inline constexpr SweptFilterLaws kFilter{
    .attack = 0.055f,
    .release = 0.0025f,
    .sweepTone = 0.68,
    .sweepEnv = 3.8,
    .sweepMin = 0.05,
    .sweepMax = 0.97,
    .cutoffBase = 220.0,
    .cutoffSpan = 40.0,
    .qDrive = 5.8f,
    .qBase = 2.6f,
    .feedbackDrive = 2.4f,
    .feedbackBase = 1.2f,
};
inline constexpr float kGain = 6.5f;
inline constexpr float kPositiveLevel = 0.74f;
inline constexpr float kPositiveDrive = 4.0f;
inline constexpr float kPositiveBase = 2.0f;
inline constexpr float kNegativeDrive = 2.6f;
inline constexpr float kNegativeBase = 1.5f;
} // namespace acid

namespace xfmr {
inline constexpr double kGain = 7.2;
inline constexpr double kFollowGain = 0.85;
inline constexpr double kFollowRate = 0.12;
inline constexpr double kFollowKeep = 0.88;
inline constexpr double kModLinear = 0.48;
inline constexpr double kModSquare = 0.16;
inline constexpr double kBiasScale = 0.35;
} // namespace xfmr

namespace grind {
inline constexpr SweptFilterLaws kFilter{
    .attack = 0.07f,
    .release = 0.0045f,
    .sweepTone = 0.58,
    .sweepEnv = 4.2,
    .sweepMin = 0.04,
    .sweepMax = 0.97,
    .cutoffBase = 180.0,
    .cutoffSpan = 38.0,
    .qDrive = 5.2f,
    .qBase = 2.2f,
    .feedbackDrive = 2.8f,
    .feedbackBase = 1.5f,
};
inline constexpr float kResoDrive = 2.6f;
inline constexpr float kResoBase = 0.95f;
inline constexpr float kDryDrive = 5.8f;
inline constexpr float kShapeDrive = 2.8f;
inline constexpr float kShapeBase = 1.35f;
inline constexpr float kBiasScale = 0.5f;
} // namespace grind

namespace warp {
inline constexpr float kDepthDrive = 6.5f;
inline constexpr float kDepthBase = 1.4f;
inline constexpr float kBiasScale = 0.55f;
inline constexpr float kWarp = 1.15f;
inline constexpr float kGain = 2.8f;
inline constexpr float kGainBase = 1.2f;
inline constexpr float kPhaseScale = 0.68f;
inline constexpr float kSineLevel = 0.88f;
inline constexpr float kBodyLevel = 0.28f;
inline constexpr float kBodyDrive = 2.6f;
inline constexpr float kBodyBase = 1.2f;
} // namespace warp

namespace cheb {
inline constexpr float kGain = 2.8f;
inline constexpr float kEven2 = 0.42f;
inline constexpr float kEven4 = 0.24f;
inline constexpr float kOdd5 = 0.28f;
inline constexpr float kOdd3 = 0.52f;
inline constexpr float kShapeDrive = 0.95f;
inline constexpr float kShapeBase = 1.15f;
} // namespace cheb

namespace deadzone {
inline constexpr float kZoneDrive = 0.18f;
inline constexpr float kZoneBase = 0.025f;
inline constexpr float kMinSpan = 0.2f;
inline constexpr float kBiasScale = 0.25f;
inline constexpr float kGain = 10.0f;
inline constexpr float kGainBase = 1.8f;
inline constexpr float kShape = 1.5f;
} // namespace deadzone

namespace comb {
inline constexpr float kAttack = 0.06f;
inline constexpr float kRelease = 0.0035f;
inline constexpr float kSweepTone = 0.65f;
inline constexpr float kSweepEnv = 1.85f;
inline constexpr float kDelaySpanMs = 3.4f;
inline constexpr float kDelayMinMs = 0.65f;
inline constexpr float kSecondsPerMs = 0.001f;
inline constexpr float kMinDelay = 4.0f;
inline constexpr float kMaxDelay = 240.0f;
inline constexpr float kFeedbackDrive = 0.5f;
inline constexpr float kFeedbackBase = 0.3f;
inline constexpr float kInputDrive = 4.8f;
inline constexpr float kInputBase = 1.4f;
inline constexpr float kOutput = 0.94f;
inline constexpr float kDryDrive = 0.45f;
inline constexpr float kDryBase = 0.65f;
inline constexpr float kWetDrive = 0.52f;
inline constexpr float kWetBase = 0.72f;
} // namespace comb

} // namespace vantor::dsp::engines
