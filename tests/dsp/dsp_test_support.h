#pragma once
// Shared helpers of the processor tests: parameter sets, deterministic noise, block rendering.

#include "dsp/drive_processor.h"
#include "state/parameter_ids.h"
#include "state/parameter_mapping.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace vantor::test {

using Parameters = std::array<float, kParameterCount>;

// The Init program "01 Init 4-Band Clean": every engine bypassed, sub mono and bus clip on.
inline Parameters initParameters() {
    Parameters p{};
    const float global[] = {0.496001f, 0.481500f, 0.491859f, 0.5f, 0.5f, 1.0f,
                            1.0f,      0.0f,      1.0f,      1.0f, 0.6f};
    std::copy(std::begin(global), std::end(global), p.begin());
    const float engines[kBandCount] = {0.03125f, 0.03125f, 0.09375f, 0.03125f};
    for (int b = 0; b < kBandCount; ++b) {
        p[bandParameter(b, kSlotTyp)] = engines[b];
        p[bandParameter(b, kSlotDrv)] = 0.0f;
        p[bandParameter(b, kSlotBias)] = 0.5f;
        p[bandParameter(b, kSlotDyn)] = 0.5f;
        p[bandParameter(b, kSlotMix)] = 1.0f;
        p[bandParameter(b, kSlotLvl)] = 0.6f;
        p[bandParameter(b, kSlotWid)] = b == 0 ? 0.0f : 0.5f;
        p[bandParameter(b, kSlotSolo)] = 0.0f;
        p[bandParameter(b, kSlotMute)] = 0.0f;
    }
    return p;
}

// Everything neutral: the Init program with widths 1, sub mono, MATCH and bus clip off.
inline Parameters neutralParameters() {
    Parameters p = initParameters();
    p[kSubMono] = 0.0f;
    p[kBusClip] = 0.0f;
    p[kMatch] = 0.0f;
    for (int b = 0; b < kBandCount; ++b) {
        p[bandParameter(b, kSlotWid)] = 0.5f;
    }
    return p;
}

struct BandRow {
    int engine;
    float drive, bias, dyn, mix, levelDb, width;
};
struct ProgramRow {
    float x1, x2, x3, inputDb;
    bool subMono, match;
    float mix, outputDb;
    std::array<BandRow, kBandCount> bands;
};

// An authoring row in physical units to normalized values (all-drive 0, 2x HQ and bus clip on).
inline Parameters programParameters(const ProgramRow& row) {
    Parameters p{};
    p[kXOver1] = clampUnit(xover1Normalized(row.x1));
    p[kXOver2] = clampUnit(xover2Normalized(row.x2));
    p[kXOver3] = clampUnit(xover3Normalized(row.x3));
    p[kInGain] = inGainNormalized(row.inputDb);
    p[kAllDrv] = 0.5f;
    p[kOversmp] = 1.0f;
    p[kSubMono] = row.subMono ? 1.0f : 0.0f;
    p[kMatch] = row.match ? 1.0f : 0.0f;
    p[kBusClip] = 1.0f;
    p[kMasterMix] = clampUnit(row.mix);
    p[kOutput] = outGainNormalized(row.outputDb);
    for (int b = 0; b < kBandCount; ++b) {
        const BandRow& r = row.bands[static_cast<std::size_t>(b)];
        p[bandParameter(b, kSlotTyp)] = engineValue(r.engine);
        p[bandParameter(b, kSlotDrv)] = clampUnit(r.drive);
        p[bandParameter(b, kSlotBias)] = clampUnit(r.bias);
        p[bandParameter(b, kSlotDyn)] = clampUnit(r.dyn);
        p[bandParameter(b, kSlotMix)] = clampUnit(r.mix);
        p[bandParameter(b, kSlotLvl)] = outGainNormalized(r.levelDb);
        p[bandParameter(b, kSlotWid)] = clampUnit(r.width);
    }
    return p;
}

// "06 Punchy Bus Clipper", "17 Parallel Drum Smash" and "37 2027 Winding Bass".
inline Parameters punchyBusClipper() {
    return programParameters({135.0f,
                              920.0f,
                              4600.0f,
                              1.5f,
                              true,
                              true,
                              0.95f,
                              -0.5f,
                              {{{7, 0.32f, 0.52f, 0.32f, 0.9f, 0.5f, 0.0f},
                                {2, 0.28f, 0.5f, 0.62f, 0.85f, 0.0f, 0.5f},
                                {2, 0.32f, 0.54f, 0.68f, 0.85f, 0.4f, 0.53f},
                                {0, 0.26f, 0.55f, 0.6f, 0.75f, 0.3f, 0.56f}}}});
}
inline Parameters parallelDrumSmash() {
    return programParameters({130.0f,
                              880.0f,
                              5200.0f,
                              2.0f,
                              true,
                              false,
                              0.52f,
                              -1.0f,
                              {{{7, 0.72f, 0.54f, 0.22f, 1.0f, 1.5f, 0.0f},
                                {2, 0.68f, 0.58f, 0.32f, 1.0f, 0.5f, 0.52f},
                                {1, 0.64f, 0.64f, 0.64f, 1.0f, 1.2f, 0.58f},
                                {0, 0.48f, 0.54f, 0.68f, 0.9f, 1.0f, 0.64f}}}});
}
inline Parameters windingBass() {
    return programParameters({108.0f,
                              690.0f,
                              3400.0f,
                              2.5f,
                              true,
                              true,
                              1.0f,
                              -1.0f,
                              {{{7, 0.7f, 0.54f, 0.24f, 1.0f, 1.6f, 0.0f},
                                {11, 0.66f, 0.6f, 0.64f, 0.95f, 1.2f, 0.56f},
                                {12, 0.58f, 0.58f, 0.68f, 0.9f, 1.4f, 0.66f},
                                {13, 0.44f, 0.72f, 0.66f, 0.75f, 0.4f, 0.72f}}}});
}

// The heaviest setting: Init with CREAMY FILT, ACID SCREAM, RESO GRIND and CHEBYSHEV at drive
// 0.8, bias 0.6, dyn 0.7, mix 1, level 0 dB, MATCH and bus clip on.
inline Parameters heaviestParameters(bool hq) {
    Parameters p = initParameters();
    const int engines[kBandCount] = {8, 9, 11, 13};
    for (int b = 0; b < kBandCount; ++b) {
        p[bandParameter(b, kSlotTyp)] = engineValue(engines[b]);
        p[bandParameter(b, kSlotDrv)] = 0.8f;
        p[bandParameter(b, kSlotBias)] = 0.6f;
        p[bandParameter(b, kSlotDyn)] = 0.7f;
        p[bandParameter(b, kSlotMix)] = 1.0f;
        p[bandParameter(b, kSlotLvl)] = 0.6f;
    }
    p[kMatch] = 1.0f;
    p[kBusClip] = 1.0f;
    p[kOversmp] = hq ? 1.0f : 0.0f;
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
