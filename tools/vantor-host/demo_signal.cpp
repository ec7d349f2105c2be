/*
 * Synthesises a short drum, bass and chord loop by arithmetic alone and returns it as interleaved
 * stereo floats. generateDemoSignal sizes one StereoBuffer, then the voice functions mix into it
 * by adding, so layers may overlap freely. Start times and lengths are given in seconds and become
 * frames through the buffer's rate. Snares and hats draw on one shared NoiseSource, so the order
 * of the drum calls is part of the result. Voice levels matter only relative to each other,
 * because the finished mix is scaled to kDemoPeak at the end.
 */
#include "demo_signal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace vantor::host {

namespace {

constexpr double kTempoBpm = 120.0;
constexpr double kSecondsPerBeat = 60.0 / kTempoBpm;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 2;
constexpr int kBeats = kBeatsPerBar * kBars;
constexpr double kRingOutSeconds = 0.5;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Deterministic white noise in -1..1 (a linear congruential generator: the demo must be the
// same on every machine).
class NoiseSource {
public:
    float next() {
        // Unsigned overflow wraps modulo 2^32, which is the generator's modulus.
        state = state * kMultiplier + kIncrement;
        // Read as signed, the 32 bits span -2^31..2^31-1, so the scale of 2^-31 brings them to
        // -1..1.
        return static_cast<float>(static_cast<int32_t>(state)) * kScale;
    }

private:
    static constexpr uint32_t kMultiplier = 1664525u;
    static constexpr uint32_t kIncrement = 1013904223u;
    static constexpr float kScale = 1.0f / 2147483648.0f;
    // A fixed seed: changing it changes every snare and hat.
    uint32_t state = 0x5eed1234u;
};

// Twelve semitones double the frequency: note 33 lies 36 below 69, giving 440 / 2^3 = 55 Hz.
double midiToHz(int note) {
    constexpr int kConcertA = 69;
    constexpr double kConcertAHz = 440.0;
    constexpr double kSemitonesPerOctave = 12.0;
    return kConcertAHz * std::pow(2.0, (note - kConcertA) / kSemitonesPerOctave);
}

// The mix under construction. Both channels must have the same length, because add checks only the
// left one, and rate must be set before frameAt is used.
struct StereoBuffer {
    std::vector<float> left;
    std::vector<float> right;
    double rate;

    // Rounds down to a whole frame and treats negative times as 0; 0.25 s at 44100 Hz is frame
    // 11025.
    std::size_t frameAt(double seconds) const {
        return static_cast<std::size_t>(std::max(0.0, seconds) * rate);
    }
    // Frames past the end are dropped, so a voice need not check whether its tail still fits. A
    // pan of -0.1 sends 0.55 of the value left and 0.45 right.
    void add(std::size_t frame, float value, float pan) {
        // pan -1 left .. +1 right, constant sum is enough for a demo.
        if (frame < left.size()) {
            left[frame] += value * (1.0f - pan) * 0.5f;
            right[frame] += value * (1.0f + pan) * 0.5f;
        }
    }
};

void addKick(StereoBuffer& out, double start) {
    constexpr double kLength = 0.45;
    constexpr double kDecay = 0.16;
    constexpr double kBaseHz = 46.0;
    constexpr double kSweepHz = 120.0;
    constexpr double kSweepTime = 0.03;
    constexpr float kLevel = 0.9f;
    double phase = 0.0;
    const std::size_t first = out.frameAt(start);
    const auto frames = static_cast<std::size_t>(kLength * out.rate);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / out.rate;
        // The pitch falls from 166 Hz towards 46 Hz, so the phase is summed step by step.
        // Computing sin(2 pi f t) from the current f alone would bend the sweep, as it ignores the
        // earlier frequencies.
        phase += kTwoPi * (kBaseHz + kSweepHz * std::exp(-t / kSweepTime)) / out.rate;
        out.add(first + i, kLevel * static_cast<float>(std::sin(phase) * std::exp(-t / kDecay)),
                0.0f);
    }
}

// Mixes a 185 Hz body with noise that fades more slowly, so the rattle outlasts the tone. Takes
// one noise sample per frame, which moves the shared generator on for the hats that follow.
void addSnare(StereoBuffer& out, double start, NoiseSource& noise) {
    constexpr double kLength = 0.3;
    constexpr double kNoiseDecay = 0.08;
    constexpr double kToneDecay = 0.05;
    constexpr double kToneHz = 185.0;
    constexpr float kNoiseLevel = 0.45f;
    constexpr float kToneLevel = 0.35f;
    constexpr float kPan = -0.1f;
    const std::size_t first = out.frameAt(start);
    const auto frames = static_cast<std::size_t>(kLength * out.rate);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / out.rate;
        const float body = kToneLevel * static_cast<float>(std::sin(kTwoPi * kToneHz * t) *
                                                           std::exp(-t / kToneDecay));
        const float rattle =
            kNoiseLevel * noise.next() * static_cast<float>(std::exp(-t / kNoiseDecay));
        out.add(first + i, body + rattle, kPan);
    }
}

void addHat(StereoBuffer& out, double start, float level, NoiseSource& noise) {
    constexpr double kLength = 0.08;
    constexpr double kDecay = 0.018;
    constexpr float kPan = 0.35f;
    const std::size_t first = out.frameAt(start);
    const auto frames = static_cast<std::size_t>(kLength * out.rate);
    float previous = 0.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / out.rate;
        // The difference of successive noise samples leaves mostly the top octaves: a hat.
        const float sample = noise.next();
        const float bright = sample - previous;
        previous = sample;
        out.add(first + i, level * bright * static_cast<float>(std::exp(-t / kDecay)), kPan);
    }
}

// A band-limited sawtooth tone (harmonics below Nyquist only) with a short attack and release.
void addTone(StereoBuffer& out, double start, double length, double hz, int maxHarmonics,
             float level, float pan) {
    constexpr double kAttack = 0.006;
    constexpr double kRelease = 0.04;
    const std::size_t first = out.frameAt(start);
    const auto frames = static_cast<std::size_t>((length + kRelease) * out.rate);
    const double nyquist = out.rate * 0.5;
    // Stays at least one harmonic below the Nyquist quotient, but keeps the fundamental. For 55 Hz
    // at 44100 Hz the quotient is 400, so 399 would fit and maxHarmonics decides.
    const int harmonics = std::max(1, std::min(maxHarmonics, static_cast<int>(nyquist / hz) - 1));
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / out.rate;
        // sin(h x) by the recurrence sin((h + 1) x) = 2 cos(x) sin(h x) - sin((h - 1) x).
        const double x = kTwoPi * hz * t;
        const double twoCos = 2.0 * std::cos(x);
        double previous = 0.0;
        // The recurrence starts from sin(0) = 0 and sin(x), so only one sine and one cosine are
        // needed per frame, however many harmonics are summed.
        double current = std::sin(x);
        double value = 0.0;
        for (int h = 1; h <= harmonics; ++h) {
            // Weighting harmonic h by 1/h gives the sawtooth spectrum.
            value += current / h;
            const double next = twoCos * current - previous;
            previous = current;
            current = next;
        }
        // Rises linearly over 6 ms to avoid a click at the start. The release begins only after
        // length, so a tone sounds for length + 0.04 s.
        double envelope = std::min(1.0, t / kAttack);
        if (t > length) {
            envelope *= std::max(0.0, 1.0 - (t - length) / kRelease);
        }
        out.add(first + i, level * static_cast<float>(value * envelope), pan);
    }
}

void addDrums(StereoBuffer& out, NoiseSource& noise) {
    constexpr int kHatsPerBeat = 2;
    constexpr float kOnBeatHat = 0.18f;
    constexpr float kOffBeatHat = 0.3f;
    for (int beat = 0; beat < kBeats; ++beat) {
        const double at = beat * kSecondsPerBeat;
        addKick(out, at);
        // Beats count from 0, so the odd ones are the second and fourth of each bar.
        if (beat % 2 == 1) {
            addSnare(out, at, noise);
        }
        for (int hat = 0; hat < kHatsPerBeat; ++hat) {
            addHat(out, at + hat * kSecondsPerBeat / kHatsPerBeat,
                   hat == 0 ? kOnBeatHat : kOffBeatHat, noise);
        }
    }
}

void addBassLine(StereoBuffer& out) {
    // Eighth notes, A minor then F major: roots with a few passing notes (MIDI numbers).
    constexpr std::array<int, 16> kNotes{33, 33, 36, 33, 40, 33, 31, 33,
                                         29, 29, 33, 29, 36, 29, 31, 28};
    constexpr double kNoteLength = kSecondsPerBeat / 2.0;
    // Each note holds for 0.8 * 0.25 = 0.2 s and releases by 0.24 s, just before the next one
    // starts at 0.25 s.
    constexpr double kGate = 0.8;
    constexpr int kHarmonics = 24;
    constexpr float kLevel = 0.22f;
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        addTone(out, static_cast<double>(i) * kNoteLength, kNoteLength * kGate, midiToHz(kNotes[i]),
                kHarmonics, kLevel, 0.0f);
    }
}

void addChords(StereoBuffer& out) {
    // Half-bar chords Am, F, C, G; each voice slightly detuned and spread for width.
    constexpr std::array<std::array<int, 3>, 4> kChords{{
        {57, 60, 64},
        {53, 57, 60},
        {55, 60, 64},
        {55, 59, 62},
    }};
    constexpr double kChordLength = kSecondsPerBeat * 2.0;
    // About 5 cents: 220 Hz is paired with 220.66 Hz, and the two beat slowly against each other.
    constexpr double kDetune = 1.003;
    constexpr int kHarmonics = 6;
    constexpr float kLevel = 0.05f;
    constexpr float kSpread = 0.6f;
    for (std::size_t chord = 0; chord < kChords.size(); ++chord) {
        const double at = static_cast<double>(chord) * kChordLength;
        for (int note : kChords[chord]) {
            const double hz = midiToHz(note);
            addTone(out, at, kChordLength, hz, kHarmonics, kLevel, -kSpread);
            addTone(out, at, kChordLength, hz * kDetune, kHarmonics, kLevel, kSpread);
        }
    }
}

} // namespace

std::vector<float> generateDemoSignal(int sampleRate) {
    StereoBuffer out;
    out.rate = sampleRate;
    // The buffers must reach full length before any voice runs, since add discards whatever lies
    // beyond them.
    const std::size_t frames = out.frameAt(kBeats * kSecondsPerBeat + kRingOutSeconds);
    out.left.assign(frames, 0.0f);
    out.right.assign(frames, 0.0f);

    NoiseSource noise;
    addDrums(out, noise);
    addBassLine(out);
    addChords(out);

    float peak = 0.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
    }
    // One gain for both channels keeps the stereo balance; a peak of 1.4 gives 0.5. A silent or
    // empty mix gets 0 instead of a division by zero.
    const float gain = peak > 0.0f ? kDemoPeak / peak : 0.0f;
    std::vector<float> interleaved(frames * kDemoChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        interleaved[i * kDemoChannels] = out.left[i] * gain;
        interleaved[i * kDemoChannels + 1] = out.right[i] * gain;
    }
    return interleaved;
}

} // namespace vantor::host
