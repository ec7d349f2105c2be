/*
 * Writes a test signal into two channel buffers one sample at a time, so the length of a block has
 * no effect on the samples. Phase, tail and random generator live in the SignalSource, and
 * consecutive fill calls therefore carry on one signal across block borders. Sines and squares
 * follow the phase; noise and bursts draw from the generator.
 */
#include "signal_source.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace vantor::stress {

namespace {

constexpr double kSineHz = 997.0; // not a divisor of any test rate: every block sees new phases
constexpr double kSquareHz = 110.0;
constexpr float kNoiseLevel = 0.5f;
constexpr float kSineLevel = 0.7f;
constexpr float kFullScale = 1.0f;
constexpr float kDenormalSeed = 1e-40f;
// Ratio per sample of a decaying tail: from 1e-30 through the denormal range in a few hundred
// samples, then starting over.
constexpr float kTailStart = 1e-30f;
constexpr float kTailDecay = 0.82f;
constexpr float kTailEnd = 1e-45f;
constexpr double kNonFiniteShare = 0.3;

} // namespace

std::string_view signalName(SignalKind kind) {
    switch (kind) {
    case SignalKind::Noise:
        return "noise";
    case SignalKind::Sine:
        return "sine";
    case SignalKind::Silence:
        return "silence";
    case SignalKind::Square:
        return "square";
    case SignalKind::NonFinite:
        return "nan/inf burst";
    case SignalKind::Denormal:
        return "denormals";
    }
    return "?";
}

// A state of zero would stay zero through all three shifts, which is why the constructor turns
// seed 0 into 1. The multiplication wraps modulo 2^64 and shapes only the returned number, not the
// stored state.
uint64_t Random::next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    constexpr uint64_t kMultiplier = 2685821657736338717ull;
    return state * kMultiplier;
}

// Keeps the top 53 bits, as many as a double holds exactly, so the largest result is (2^53 - 1) /
// 2^53, still below 1. chance(1.0) is therefore always true and chance(0.0) never.
double Random::unit() {
    constexpr int kMantissaBits = 53;
    return static_cast<double>(next() >> (64 - kMantissaBits)) *
           (1.0 / static_cast<double>(uint64_t{1} << kMantissaBits));
}

int Random::below(int count) {
    return count > 0 ? static_cast<int>(next() % static_cast<uint64_t>(count)) : 0;
}

bool Random::chance(double probability) {
    return unit() < probability;
}

SignalSource::SignalSource(SignalKind signal, double sampleRate, uint64_t seed)
    : kind(signal), random(seed), phaseStep(kSineHz / sampleRate) {
    if (kind == SignalKind::Square) {
        phaseStep = kSquareHz / sampleRate;
    }
}

void SignalSource::fill(float* left, float* right, int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
        // Left is drawn before right from the same generator; swapping the two would change the
        // noise a given seed produces.
        left[i] = next(0);
        right[i] = next(1);
        phase += phaseStep;
        // Keeps the phase in [0, 1), which the square's comparison with 0.5 relies on. At 8000 Hz
        // a square steps by 0.01375, so 0.99 goes to 1.00375 and wraps to 0.00375.
        phase -= std::floor(phase);
    }
}

float SignalSource::next(int channel) {
    switch (kind) {
    case SignalKind::Noise:
        return kNoiseLevel * static_cast<float>(2.0 * random.unit() - 1.0);
    case SignalKind::Sine: {
        const double offset = channel == 0 ? 0.0 : 0.25; // right channel a quarter period later
        return kSineLevel * static_cast<float>(std::sin(2.0 * std::numbers::pi * (phase + offset)));
    }
    case SignalKind::Silence:
        return 0.0f;
    case SignalKind::Square:
        return phase < 0.5 ? kFullScale : -kFullScale;
    case SignalKind::NonFinite: {
        if (!random.chance(kNonFiniteShare)) {
            return kNoiseLevel * static_cast<float>(2.0 * random.unit() - 1.0);
        }
        constexpr float kValues[] = {
            std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
            -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::quiet_NaN()};
        return kValues[random.below(4)];
    }
    case SignalKind::Denormal: {
        if (channel == 0) {
            tail = tail < kTailEnd ? kTailStart : tail * kTailDecay;
            return tail;
        }
        return kDenormalSeed * static_cast<float>(2.0 * random.unit() - 1.0);
    }
    }
    return 0.0f;
}

} // namespace vantor::stress
