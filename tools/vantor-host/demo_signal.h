#pragma once
// The built-in demo: a few seconds of music-like material, so that a first render needs no
// files. Two bars at 120 BPM of drum-like transients (kick, snare, hi-hat), a bass line and a
// chord pad, then a short ring-out; stereo, deterministic for a given sample rate.

#include <vector>

namespace vantor::host {

inline constexpr int kDemoChannels = 2;
// Peak level of the generated material, a little below full scale so that drive has headroom.
inline constexpr float kDemoPeak = 0.7f;

// Interleaved stereo frames at sampleRate.
std::vector<float> generateDemoSignal(int sampleRate);

} // namespace vantor::host
