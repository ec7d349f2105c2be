#pragma once
// Shared helpers of the processor tests: parameter sets, deterministic noise, block rendering.

#include "dsp/drive_processor.h"
#include "dsp/filters/band_splitter.h"
#include "dsp/filters/paired_biquad.h"
#include "model/parameter_ids.h"
#include "model/parameter_mapping.h"
#include "state/factory_presets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace vantor::test {

using Parameters = std::array<float, model::kParameterCount>;

// A factory program's values, as the instance loads them.
inline Parameters factoryProgram(int index) {
    static const std::vector<state::FactoryPreset> table = state::buildProgramTable();
    return table.at(static_cast<std::size_t>(index)).values;
}

// "01 Init 4-Band Clean": every engine bypassed, sub mono and bus clip on.
inline Parameters initParameters() {
    return factoryProgram(0);
}

// Everything neutral: the Init program with widths 1, sub mono, MATCH and bus clip off.
inline Parameters neutralParameters() {
    Parameters p = initParameters();
    p[model::kSubMono] = 0.0f;
    p[model::kBusClip] = 0.0f;
    p[model::kMatch] = 0.0f;
    for (int b = 0; b < model::kBandCount; ++b) {
        p[model::bandParameter(b, model::kSlotWid)] = 0.5f;
    }
    return p;
}

inline Parameters punchyBusClipper() {
    return factoryProgram(5);
} // "06 Punchy Bus Clipper"
inline Parameters parallelDrumSmash() {
    return factoryProgram(16);
} // "17 Parallel Drum Smash"
inline Parameters windingBass() {
    return factoryProgram(36);
} // "37 2027 Winding Bass"

// The heaviest setting: Init with CREAMY FILT, ACID SCREAM, RESO GRIND and CHEBYSHEV at drive
// 0.8, bias 0.6, dyn 0.7, mix 1, level 0 dB, MATCH and bus clip on.
inline Parameters heaviestParameters(bool hq) {
    Parameters p = initParameters();
    const int engines[model::kBandCount] = {8, 9, 11, 13};
    for (int b = 0; b < model::kBandCount; ++b) {
        p[model::bandParameter(b, model::kSlotTyp)] = model::engineValue(engines[b]);
        p[model::bandParameter(b, model::kSlotDrv)] = 0.8f;
        p[model::bandParameter(b, model::kSlotBias)] = 0.6f;
        p[model::bandParameter(b, model::kSlotDyn)] = 0.7f;
        p[model::bandParameter(b, model::kSlotMix)] = 1.0f;
        p[model::bandParameter(b, model::kSlotLvl)] = 0.6f;
    }
    p[model::kMatch] = 1.0f;
    p[model::kBusClip] = 1.0f;
    p[model::kOversmp] = hq ? 1.0f : 0.0f;
    return p;
}

// Deterministic white noise in [-amplitude, amplitude), the same on every platform.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float next(float amplitude) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float unit = static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
        return (unit * 2.0f - 1.0f) * amplitude;
    }
    std::vector<float> block(std::size_t n, float amplitude) {
        std::vector<float> v(n);
        for (float& s : v) {
            s = next(amplitude);
        }
        return v;
    }

private:
    std::uint32_t state;
};

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
};

inline Stereo noiseStereo(std::size_t n, float amplitude, std::uint32_t seed) {
    Noise noise(seed);
    Stereo s{std::vector<float>(n), std::vector<float>(n)};
    for (std::size_t i = 0; i < n; ++i) {
        s.left[i] = noise.next(amplitude);
        s.right[i] = noise.next(amplitude);
    }
    return s;
}

// One split sample: four bands per channel and the dry reference (band index 0 is band 1).
struct SplitSample {
    std::array<float, dsp::kSplitBandCount> bandL{};
    std::array<float, dsp::kSplitBandCount> bandR{};
    float dryL = 0.0f;
    float dryR = 0.0f;
};

// One sample through the processor's crossover (a run of one).
inline void crossoverSample(dsp::BandSplitter& splitter, float inL, float inR, SplitSample& s) {
    splitter.processRun(&inL, &inR, 1,
                        {{&s.bandL[0], &s.bandL[1], &s.bandL[2], &s.bandL[3]},
                         {&s.bandR[0], &s.bandR[1], &s.bandR[2], &s.bandR[3]},
                         &s.dryL,
                         &s.dryR});
}

// One step of a section for both channels, as the processor's filters step it.
struct StereoValue {
    double left;
    double right;
};
inline StereoValue sectionStep(dsp::StereoBiquad& section, double xL, double xR) {
    dsp::PairedBiquad paired(section);
    const dsp::DoublePair y = paired.step(dsp::DoublePair::of(xL, xR));
    paired.store(section);
    return {y.left(), y.right()};
}

// Runs any processor with processBlock over the whole signal in blocks of blockSize.
template <typename Processor>
Stereo render(Processor& processor, const Stereo& in, const Parameters& p, int blockSize) {
    Stereo out{std::vector<float>(in.left.size()), std::vector<float>(in.left.size())};
    const int total = static_cast<int>(in.left.size());
    for (int start = 0; start < total; start += blockSize) {
        const int n = std::min(blockSize, total - start);
        processor.processBlock(in.left.data() + start, in.right.data() + start,
                               out.left.data() + start, out.right.data() + start, n, p.data());
    }
    return out;
}

} // namespace vantor::test
