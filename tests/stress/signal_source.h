#pragma once
// Deterministic test signals for both channels: noise, sines, silence, full-scale squares, and
// bursts of NaN, infinities and denormals. The same seed gives the same samples on every run.

#include <cstdint>
#include <string_view>

namespace vantor::stress {

enum class SignalKind {
    Noise,
    Sine,
    Silence,
    Square,
    NonFinite, // NaN and both infinities, mixed with ordinary samples
    Denormal,  // values around 1e-40 and tails decaying through the denormal range
};

std::string_view signalName(SignalKind kind);

// xorshift64*: fast, and good enough for test signals and random choices.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed != 0 ? seed : 1) {}
    uint64_t next();
    double unit();        // [0, 1)
    int below(int count); // [0, count)
    bool chance(double probability);

private:
    uint64_t state;
};

class SignalSource {
public:
    SignalSource(SignalKind kind, double sampleRate, uint64_t seed);
    void fill(float* left, float* right, int32_t frames);

private:
    float next(int channel);

    SignalKind kind;
    Random random;
    double phaseStep;
    double phase = 0.0;
    float tail = 0.0f;
};

} // namespace vantor::stress
