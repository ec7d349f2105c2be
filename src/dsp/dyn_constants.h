#pragma once
// Constants of the band chain's DYN stage, shared by the per-channel chain and its stereo runs.

namespace vantor::dsp::dyn {

inline constexpr float kDeadZone = 0.01f; // |dyn| at or below this changes nothing
inline constexpr float kEnvFloor = 1e-6f;
inline constexpr float kEnvScale =
    2.5f; // envelope that counts as full level for the drive follower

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

} // namespace vantor::dsp::dyn
